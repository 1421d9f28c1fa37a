// verlist: writes the packaged version lists for a streaming-assets folder.
//
//   verlist --root DIR --ver N --groups a,b --all config/allver-118.ver.txt [--check]
//
// For each group it lists every file under DIR/<group>/ (sorted, so the output is stable)
// as "name|hash|size" with hash = Base64 of SHA-1, writes DIR/<group>.ver.txt, and then the
// all-groups list with one "name|path|hash of the group list|file count" line per group.
// Files are rewritten only when their text changes. --check writes nothing and exits 1
// when a list is out of date.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "VersionLists.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;
using verlists::ReadAll;

namespace {

struct Options {
    fs::path root;
    int ver = 1;
    std::vector<std::string> groups;
    std::string all = "config/allver-118.ver.txt";
    bool check = false;
};

// Returns false when the file was (or, with --check, would be) changed.
bool Emit(const fs::path& file, const std::string& text, bool check) {
    std::error_code error;
    if (fs::exists(file, error) && ReadAll(file) == text) return true;
    if (check) {
        std::cerr << "verlist: out of date: " << file << "\n";
        return false;
    }
    fs::create_directories(file.parent_path(), error);
    if (!engine::WriteFileAtomically(file, text)) {
        std::cerr << "verlist: cannot write " << file << "\n";
        std::exit(2);
    }
    std::cout << "verlist: wrote " << file << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "verlist: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--root") options.root = next();
        else if (arg == "--ver") options.ver = std::stoi(next());
        else if (arg == "--groups") options.groups = verlists::SplitComma(next());
        else if (arg == "--all") options.all = next();
        else if (arg == "--check") options.check = true;
        else {
            std::cerr << "usage: verlist --root DIR --ver N --groups a,b [--all PATH] [--check]\n";
            return 2;
        }
    }
    if (options.root.empty() || options.groups.empty()) {
        std::cerr << "verlist: --root and --groups are required\n";
        return 2;
    }
    bool upToDate = true;
    std::string all = "Ver:" + std::to_string(options.ver) + "\n";
    for (const std::string& group : options.groups) {
        const std::map<std::string, fs::path> files = verlists::FilesOf(options.root / group);
        const std::string list = verlists::GroupList(options.ver, files);
        upToDate &= Emit(options.root / (group + ".ver.txt"), list, options.check);
        all += verlists::AllGroupsLine(group, list, files.size());
    }
    upToDate &= Emit(options.root / options.all, all, options.check);
    return options.check && !upToDate ? 1 : 0;
}
