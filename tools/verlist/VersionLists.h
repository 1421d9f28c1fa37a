#pragma once

// The version-list texts the content tools write, from the files of a folder per group.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Crypto.h"

namespace verlists {

namespace fs = std::filesystem;

inline std::string HashOf(const std::string& bytes) {
    engine::Sha1Digest digest = engine::Sha1(bytes);
    return engine::Base64Encode(std::span<const std::uint8_t>(digest.data(), digest.size()));
}

// The non-empty parts of a comma-separated option value.
inline std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

inline std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Files that never go into a list: system thumbnails, partial downloads, the lists themselves.
inline bool Skipped(const fs::path& file) {
    std::string name = file.filename().string();
    return name == "Thumbs.db" || name == "thumbs.db" || name.ends_with(".temp") || name.ends_with(".ver.txt");
}

// Every listed file under `folder`, by its name within the group ("notes/a.txt").
inline std::map<std::string, fs::path> FilesOf(const fs::path& folder) {
    std::map<std::string, fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !Skipped(entry.path()))
            files[fs::relative(entry.path(), folder).generic_string()] = entry.path();
    }
    return files;
}

// A group version file, sorted by name so the output is stable.
inline std::string GroupList(int ver, const std::map<std::string, fs::path>& files) {
    std::string list = "Ver:" + std::to_string(ver) + "|FileCount:" + std::to_string(files.size()) + "\n";
    for (const auto& [name, file] : files) {
        std::string bytes = ReadAll(file);
        list += name + "|" + HashOf(bytes) + "|" + std::to_string(bytes.size()) + "\n";
    }
    return list;
}

// One line of the all-groups file: name, empty path, hash of the group list, file count.
inline std::string AllGroupsLine(const std::string& group, const std::string& list, size_t count) {
    return group + "||" + HashOf(list) + "|" + std::to_string(count) + "\n";
}

}  // namespace verlists
