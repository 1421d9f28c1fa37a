// publish: writes a folder that any static web server can serve as the game's content
// server, from the packaged content and a folder of changes.
//
//   publish --packaged streaming_assets --changes my-changes --out site [--ver N]
//           [--groups game-118,resources] [--all config/allver-118.ver.txt]
//
// The changes folder has one sub-folder per group holding new or changed files by their
// name within the group (resources/notes/<chart>.txt, resources/covers/<cover>.png,
// game-118/tables/<table>.txt, ...). Each group's files are the packaged ones with the
// changes laid over them; they are copied to <out>/<group>/, listed in <out>/<group>.ver.txt
// and the groups in the all-groups list. The version must rise with every publication for
// the game to fetch the lists again: by default it is one above the packaged lists' and
// above what <out> held before.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../verlist/VersionLists.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path packaged;
    fs::path changes;
    fs::path out;
    int ver = 0;  // 0: one above the packaged and the earlier published version
    std::vector<std::string> groups{"game-118", "resources"};
    std::string all = "config/allver-118.ver.txt";
};

[[noreturn]] void Fail(const std::string& message, int code = 2) {
    std::cerr << "publish: " << message << "\n";
    std::exit(code);
}

// The "Ver:" of an all-groups list, 0 when there is none.
int VersionOf(const fs::path& allGroups) {
    std::error_code error;
    if (!fs::exists(allGroups, error)) return 0;
    std::istringstream in(verlists::ReadAll(allGroups));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.rfind("Ver:", 0) == 0) {
            try {
                return std::stoi(line.substr(4));
            } catch (const std::exception&) {
                return 0;
            }
        }
    }
    return 0;
}

void Write(const fs::path& file, const std::string& text) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (!engine::WriteFileAtomically(file, text)) Fail("cannot write " + file.string(), 3);
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--packaged") options.packaged = next();
        else if (arg == "--changes") options.changes = next();
        else if (arg == "--out") options.out = next();
        else if (arg == "--groups") options.groups = verlists::SplitComma(next());
        else if (arg == "--all") options.all = next();
        else if (arg == "--ver") {
            std::string value = next();
            try {
                options.ver = std::stoi(value);
            } catch (const std::exception&) {
                Fail("--ver needs a whole number");
            }
            if (options.ver <= 0) Fail("--ver needs a positive whole number");
        } else {
            Fail("usage: publish --packaged DIR [--changes DIR] --out DIR [--ver N] [--groups a,b] [--all PATH]");
        }
    }
    if (options.packaged.empty() || options.out.empty() || options.groups.empty())
        Fail("--packaged and --out are required");
    std::error_code error;
    if (!fs::is_directory(options.packaged, error)) Fail("no packaged folder " + options.packaged.string());
    if (!options.changes.empty() && !fs::is_directory(options.changes, error))
        Fail("no changes folder " + options.changes.string());
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    int ver = options.ver;
    if (ver == 0) ver = std::max(VersionOf(options.packaged / options.all), VersionOf(options.out / options.all)) + 1;

    std::string all = "Ver:" + std::to_string(ver) + "\n";
    for (const std::string& group : options.groups) {
        std::map<std::string, fs::path> files = verlists::FilesOf(options.packaged / group);
        int changed = 0;
        if (!options.changes.empty()) {
            for (const auto& [name, file] : verlists::FilesOf(options.changes / group)) {
                files[name] = file;
                ++changed;
            }
        }
        // The served folder holds exactly the listed files.
        std::error_code error;
        fs::remove_all(options.out / group, error);
        for (const auto& [name, file] : files) {
            fs::path target = options.out / group / name;
            fs::create_directories(target.parent_path(), error);
            fs::copy_file(file, target, fs::copy_options::overwrite_existing, error);
            if (error) Fail("cannot copy " + file.string() + " to " + target.string() + ": " + error.message(), 3);
        }
        const std::string list = verlists::GroupList(ver, files);
        Write(options.out / (group + ".ver.txt"), list);
        all += verlists::AllGroupsLine(group, list, files.size());
        std::cout << "publish: " << group << ": " << files.size() << " files, " << changed << " from the changes\n";
    }
    Write(options.out / options.all, all);
    std::cout << "publish: version " << ver << " in " << options.out.string() << "\n";
    return 0;
}
