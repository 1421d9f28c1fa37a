#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"

namespace game {

// The remote side of the template catalog: a server folder with
//   catalog.hash  the catalog's current hash (text)
//   catalog.json  {"locators": [{"id": "Remote", "keys": ["Item/Hair"]}],
//                  "bundles": [{"name": "items.bundle", "size": 1024, "keys": ["Item/Hair"]}]}
//   <bundle name> each bundle's bytes
// The hash and catalog last taken and the downloaded bundles live in a local folder. Every
// call answers with an operation that finishes over frames (the engine's HTTP client steps
// it); a failed one carries its error and nothing stored changes.
class AssetCatalog : public std::enable_shared_from_this<AssetCatalog> {
public:
    static constexpr const char* kCatalogName = "remote";

    struct Locator {
        std::string id;
        std::vector<std::string> keys;
    };
    struct Bundle {
        std::string name;
        int64_t size = 0;
        std::vector<std::string> keys;
    };
    // Done when isDone is set; a routine waits on it with engine::WaitFor.
    template <class T>
    struct Operation : engine::AsyncOperation {
        bool succeeded = false;
        T result{};
        std::string error;
        // Downloads: bytes of the finished files, of all files, and the file on its way.
        int64_t bytesDone = 0;
        int64_t bytesTotal = 0;
        engine::HttpRequestPtr running;

        // 0..1; 1 once finished.
        float PercentComplete() const {
            if (succeeded) return 1.f;
            if (bytesTotal <= 0) return 0.f;
            const int64_t partial = running ? running->BytesReceived() : 0;
            return static_cast<float>(bytesDone + partial) / static_cast<float>(bytesTotal);
        }
        void Finish(T value) {
            result = std::move(value);
            running.reset();
            succeeded = true;
            Complete();
        }
        void Fail(std::string why) {
            error = std::move(why);
            running.reset();
            Complete();
        }
    };
    template <class T>
    using OperationPtr = std::shared_ptr<Operation<T>>;

    // `serverUrl` without a trailing slash; empty: no server, every check fails. Answers
    // that arrive after the catalog is gone are dropped.
    static std::shared_ptr<AssetCatalog> Create(std::string serverUrl, std::filesystem::path localFolder);
    AssetCatalog(std::string serverUrl, std::filesystem::path localFolder);

    // Reads the local record.
    OperationPtr<bool> InitializeAsync();
    // The catalogs whose hash on the server differs from the one last taken.
    OperationPtr<std::vector<std::string>> CheckForCatalogUpdates();
    // Takes the server's catalog, keeps it and its hash, and answers its locators.
    OperationPtr<std::vector<Locator>> UpdateCatalogs(const std::vector<std::string>& catalogs);
    // Bytes of the bundles the keys need that are not downloaded yet.
    OperationPtr<int64_t> GetDownloadSizeAsync(const std::vector<std::string>& keys);
    // Downloads those bundles one after the other; the progress is the share of bytes done.
    OperationPtr<bool> DownloadDependenciesAsync(const std::vector<std::string>& keys);

    bool IsDownloaded(const Bundle& bundle) const;
    const std::filesystem::path& LocalFolder() const { return localFolder_; }

private:
    std::vector<const Bundle*> MissingBundles(const std::vector<std::string>& keys) const;
    void DownloadNext(OperationPtr<bool> op, std::vector<Bundle> left);
    static engine::HttpClient& Http();

    std::string serverUrl_;
    std::filesystem::path localFolder_;
    std::string localHash_;
    std::string remoteHash_;
    std::vector<Bundle> bundles_;
};

}  // namespace game
