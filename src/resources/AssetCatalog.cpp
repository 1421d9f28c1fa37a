/*
 * Keeps a local copy of a server's catalog and downloads the bundles that given keys need.
 * InitializeAsync loads the stored hash and bundle list, CheckForCatalogUpdates fetches the
 * server's hash into remoteHash_, and UpdateCatalogs fetches the catalog and stores it together
 * with that hash, so the check belongs before the update. The size query and the download both
 * choose their files through MissingBundles, from the list in bundles_. Request callbacks hold the
 * operation strongly but the catalog weakly, so an operation still ends, with an error, when the
 * catalog has been destroyed.
 */
#include "resources/AssetCatalog.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

// Both names serve twice: as the end of the server address and as the file name in the local
// folder.
constexpr const char* kHashFile = "catalog.hash";
constexpr const char* kCatalogFile = "catalog.json";

// A bundle name is one plain file name: it becomes a path in the local folder.
bool IsPlainFileName(const std::string& name) {
    // "." and ".." consist of allowed characters, so they need this test of their own; "a/b" fails
    // below because a slash is not in the list.
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

// Hashes are compared as exact text, so blanks around them must go: "abc\n" from the server has to
// equal a stored "abc".
std::string Trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    size_t first = 0;
    while (first < text.size() && blank(text[first])) ++first;
    return text.substr(first);
}

struct ParsedCatalog {
    std::vector<AssetCatalog::Locator> locators;
    std::vector<AssetCatalog::Bundle> bundles;
};

// The text in where names the field for the error message, such as "bundles[2].keys". One wrong
// item rejects the entire catalog, not just its entry.
std::vector<std::string> Strings(const engine::Json& array, const std::string& where) {
    if (!array.is_array()) throw std::runtime_error(where + " is not a list");
    std::vector<std::string> out;
    for (const engine::Json& item : array) {
        if (!item.is_string()) throw std::runtime_error(where + " holds a value that is not a text");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// Throws with the field that is wrong.
ParsedCatalog ParseCatalog(const std::string& text) {
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error("catalog is not a JSON object");
    ParsedCatalog parsed;
    // A missing list counts as an empty one. The conditional yields a temporary, which the const
    // reference keeps alive until the function returns.
    const engine::Json& locators = json.contains("locators") ? json["locators"] : engine::Json::array();
    if (!locators.is_array()) throw std::runtime_error("\"locators\" is not a list");
    for (size_t i = 0; i < locators.size(); ++i) {
        const std::string where = "locators[" + std::to_string(i) + "]";
        const engine::Json& l = locators[i];
        // The order of these tests matters: l is const, and indexing a const object with an absent
        // key is not allowed, so contains must come before the access.
        if (!l.is_object() || !l.contains("id") || !l["id"].is_string()) throw std::runtime_error(where + ".id is missing");
        parsed.locators.push_back({l["id"].get<std::string>(), Strings(l.value("keys", engine::Json::array()), where + ".keys")});
    }
    const engine::Json& bundles = json.contains("bundles") ? json["bundles"] : engine::Json::array();
    if (!bundles.is_array()) throw std::runtime_error("\"bundles\" is not a list");
    for (size_t i = 0; i < bundles.size(); ++i) {
        const std::string where = "bundles[" + std::to_string(i) + "]";
        const engine::Json& b = bundles[i];
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || !IsPlainFileName(b["name"].get<std::string>()))
            throw std::runtime_error(where + ".name is not a plain file name");
        // Sizes from zero up are accepted. IsDownloaded relies on this, because a failed file_size
        // becomes -1 there and so matches no bundle.
        if (!b.contains("size") || !b["size"].is_number_integer() || b["size"].get<int64_t>() < 0)
            throw std::runtime_error(where + ".size is not a byte count");
        parsed.bundles.push_back(
            {b["name"].get<std::string>(), b["size"].get<int64_t>(), Strings(b.value("keys", engine::Json::array()), where + ".keys")});
    }
    return parsed;
}

}  // namespace

AssetCatalog::AssetCatalog(std::string serverUrl, std::filesystem::path localFolder)
    : serverUrl_(std::move(serverUrl)), localFolder_(std::move(localFolder)) {}

std::shared_ptr<AssetCatalog> AssetCatalog::Create(std::string serverUrl, std::filesystem::path localFolder) {
    return std::make_shared<AssetCatalog>(std::move(serverUrl), std::move(localFolder));
}

engine::HttpClient& AssetCatalog::Http() { return engine::Engine::Instance().GetOrAddSystem<engine::HttpClient>(); }

// Works entirely on local files, so the operation is already finished when it is returned. It
// succeeds even when nothing is stored yet, which leaves an empty hash and no bundles.
AssetCatalog::OperationPtr<bool> AssetCatalog::InitializeAsync() {
    auto op = std::make_shared<Operation<bool>>();
    localHash_ = Trimmed(engine::ReadTextFile(localFolder_ / kHashFile).value_or(""));
    bundles_.clear();
    if (auto text = engine::ReadTextFile(localFolder_ / kCatalogFile)) {
        try {
            // bundles_ is assigned only after the parse has succeeded, so a damaged file leaves
            // the list empty. The stored locators are parsed too but not kept.
            bundles_ = ParseCatalog(*text).bundles;
        } catch (const std::exception&) {
            // A damaged local copy is taken again from the server.
            localHash_.clear();
        }
    }
    op->Finish(true);
    return op;
}

AssetCatalog::OperationPtr<std::vector<std::string>> AssetCatalog::CheckForCatalogUpdates() {
    auto op = std::make_shared<Operation<std::vector<std::string>>>();
    if (serverUrl_.empty()) {
        op->Fail("no catalog server");
        return op;
    }
    auto request = Http().Get(serverUrl_ + "/" + kHashFile);
    // weak_from_this finds the object only when a shared_ptr owns it, as Create arranges;
    // otherwise lock gives null and the operation fails.
    request->onComplete = [self = weak_from_this(), op](engine::HttpRequest& r) {
        auto catalog = self.lock();
        if (!catalog) return op->Fail("the catalog is gone");
        if (!r.Succeeded()) return op->Fail("catalog hash: " + (r.Error().empty() ? "status " + std::to_string(r.ResponseCode()) : r.Error()));
        catalog->remoteHash_ = Trimmed(r.Text());
        // An empty answer must not pass: on a first run localHash_ is empty too, and the two would
        // compare equal and read as up to date.
        if (catalog->remoteHash_.empty()) return op->Fail("catalog hash: empty answer");
        op->Finish(catalog->remoteHash_ == catalog->localHash_ ? std::vector<std::string>{} : std::vector<std::string>{kCatalogName});
    };
    return op;
}

AssetCatalog::OperationPtr<std::vector<AssetCatalog::Locator>> AssetCatalog::UpdateCatalogs(const std::vector<std::string>& catalogs) {
    auto op = std::make_shared<Operation<std::vector<Locator>>>();
    if (serverUrl_.empty()) {
        op->Fail("no catalog server");
        return op;
    }
    // The asked-for names must include kCatalogName, the one CheckForCatalogUpdates returns; an
    // empty list therefore fails here, before a request is sent.
    if (std::find(catalogs.begin(), catalogs.end(), kCatalogName) == catalogs.end()) {
        op->Fail("no catalog \"" + std::string(kCatalogName) + "\" among the " + std::to_string(catalogs.size()) + " asked for");
        return op;
    }
    auto request = Http().Get(serverUrl_ + "/" + kCatalogFile);
    request->onComplete = [self = weak_from_this(), op](engine::HttpRequest& r) {
        auto catalog = self.lock();
        if (!catalog) return op->Fail("the catalog is gone");
        if (!r.Succeeded()) return op->Fail("catalog: " + (r.Error().empty() ? "status " + std::to_string(r.ResponseCode()) : r.Error()));
        const std::string text = r.Text();
        ParsedCatalog parsed;
        // Parsing comes before the writes, so an answer that is not a valid catalog leaves the
        // stored files and bundles_ as they were.
        try {
            parsed = ParseCatalog(text);
        } catch (const std::exception& e) {
            return op->Fail(std::string("catalog: ") + e.what());
        }
        const auto& folder = catalog->localFolder_;
        // The catalog is written before its hash. If the work stops between the two, the old hash
        // stays on disk and the next check offers the update again; the other order would mark an
        // old catalog as current.
        if (!engine::WriteFileAtomically(folder / kCatalogFile, text) ||
            !engine::WriteFileAtomically(folder / kHashFile, catalog->remoteHash_))
            return op->Fail("catalog: cannot store it in " + folder.string());
        // Memory follows only once both files are stored. Replacing bundles_ invalidates pointers
        // that MissingBundles gave out earlier.
        catalog->localHash_ = catalog->remoteHash_;
        catalog->bundles_ = std::move(parsed.bundles);
        op->Finish(std::move(parsed.locators));
    };
    return op;
}

bool AssetCatalog::IsDownloaded(const Bundle& bundle) const {
    std::error_code ec;
    const auto file = localFolder_ / "bundles" / bundle.name;
    // A bundle counts as downloaded when the file exists with exactly the catalog's byte count.
    // Errors go into ec instead of being thrown, and a failed file_size turns into -1, which does
    // not match.
    return std::filesystem::is_regular_file(file, ec) && static_cast<int64_t>(std::filesystem::file_size(file, ec)) == bundle.size;
}

std::vector<const AssetCatalog::Bundle*> AssetCatalog::MissingBundles(const std::vector<std::string>& keys) const {
    const std::set<std::string> wanted(keys.begin(), keys.end());
    std::vector<const Bundle*> missing;
    for (const Bundle& bundle : bundles_) {
        // One shared key is enough, and a bundle matching several wanted keys is still listed
        // once, so its size is not counted twice. Keys that no bundle names are ignored.
        const bool needed = std::any_of(bundle.keys.begin(), bundle.keys.end(), [&](const std::string& k) { return wanted.count(k) > 0; });
        if (needed && !IsDownloaded(bundle)) missing.push_back(&bundle);
    }
    return missing;
}

AssetCatalog::OperationPtr<int64_t> AssetCatalog::GetDownloadSizeAsync(const std::vector<std::string>& keys) {
    auto op = std::make_shared<Operation<int64_t>>();
    int64_t size = 0;
    // With nothing missing the sum stays 0, which is also the answer for unknown keys.
    for (const Bundle* bundle : MissingBundles(keys)) size += bundle->size;
    op->Finish(size);
    return op;
}

AssetCatalog::OperationPtr<bool> AssetCatalog::DownloadDependenciesAsync(const std::vector<std::string>& keys) {
    auto op = std::make_shared<Operation<bool>>();
    std::vector<Bundle> left;
    for (const Bundle* bundle : MissingBundles(keys)) {
        // The bundles are copied because the downloads last over many frames, while the pointers
        // lead into bundles_, which an update may replace meanwhile.
        left.push_back(*bundle);
        // The total is complete before the first request, so PercentComplete has a fixed divisor:
        // with files of 100 and 300 bytes, the first done and 150 bytes of the second received, it
        // gives 250 / 400 = 0.625.
        op->bytesTotal += bundle->size;
    }
    DownloadNext(op, std::move(left));
    return op;
}

// Takes the first bundle from left, and its callback calls this method again with the rest, so one
// file is in transfer at a time. The first failure ends the chain; files finished before it stay,
// and a new call fetches only what is still missing.
void AssetCatalog::DownloadNext(OperationPtr<bool> op, std::vector<Bundle> left) {
    // Tested before the server address, so a call that needs no files succeeds even without a
    // server.
    if (left.empty()) return op->Finish(true);
    if (serverUrl_.empty()) return op->Fail("no catalog server");
    const Bundle bundle = left.front();
    left.erase(left.begin());
    std::error_code ec;
    std::filesystem::create_directories(localFolder_ / "bundles", ec);
    const auto target = localFolder_ / "bundles" / bundle.name;
    engine::HttpRequestOptions options;
    options.url = serverUrl_ + "/" + bundle.name;
    // The bytes go to a ".part" file beside the target, so an interrupted transfer does not put a
    // partial file under the bundle's real name.
    options.file = std::filesystem::path(target.string() + ".part");
    op->running = Http().Send(std::move(options));
    op->running->onComplete = [self = weak_from_this(), op, left = std::move(left), bundle, target](engine::HttpRequest& r) mutable {
        // Released before bytesDone grows, so PercentComplete does not count this file twice. It
        // also undoes the loop in which the operation holds the request and the request's callback
        // holds the operation.
        op->running.reset();
        auto catalog = self.lock();
        if (!catalog) return op->Fail("the catalog is gone");
        std::error_code error;
        const auto part = *r.Options().file;
        // A successful answer is not enough: the file must have the catalog's size, or
        // IsDownloaded would keep reporting the bundle as missing.
        const bool whole = r.Succeeded() && static_cast<int64_t>(std::filesystem::file_size(part, error)) == bundle.size;
        if (!whole) {
            std::filesystem::remove(part, error);
            return op->Fail(bundle.name + ": " + (r.Succeeded() ? std::string("size differs from the catalog") : r.Error()));
        }
        // The rename gives the complete file its final name and replaces an older file there, such
        // as one whose size no longer fits the catalog.
        std::filesystem::rename(part, target, error);
        if (error) return op->Fail(bundle.name + ": " + error.message());
        op->bytesDone += bundle.size;
        catalog->DownloadNext(op, std::move(left));
    };
}

}  // namespace game
