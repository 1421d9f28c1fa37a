#pragma once

// Finds and loads font files with FreeType.
//
// Fonts are looked up in a configurable list of folders (searched recursively, earlier folders
// win). A name can be a path, a file name ("DejaVuSans.ttf"), a file stem ("NotoSans-Regular")
// or a family name ("Noto Sans CJK JP"), matched case-, space- and dash-insensitively.
// Family lookup opens only the files whose names look like the family; a full scan of every
// file's names happens only when that finds nothing.
//
// Each script has a fallback chain of family names; FontFor() picks, for one code point, the
// first font that has a glyph for it: the requested font, then the chain of the code point's
// script, then the Latin chain, then every other chain.
//
// Nothing here throws or crashes on missing or broken files: problems are logged through
// TextLog (once per name) and the lookup returns null, or the default font where one is asked
// for. Not thread-safe: use from one thread (the main thread).

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextTypes.h"

namespace engine {

class FontLibrary {
public:
    // assets/Fonts of the project (shipped fonts, may be empty), then the system font folders.
    static std::vector<std::filesystem::path> DefaultSearchPaths();
    // The default chain of each script (see FontLibrary.cpp).
    static std::vector<std::string> DefaultFallbackChain(TextScript script);

    explicit FontLibrary(std::vector<std::filesystem::path> searchPaths = DefaultSearchPaths());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Changing the folders rescans them. Fonts already loaded stay loaded (and valid).
    void SetSearchPaths(std::vector<std::filesystem::path> searchPaths);
    void AddSearchPath(const std::filesystem::path& folder);
    const std::vector<std::filesystem::path>& SearchPaths() const;
    void Rescan();
    // Every font file found in the search paths, in search order.
    std::vector<std::filesystem::path> FontFiles() const;

    // Loads face `faceIndex` of a file (also outside the search paths). Null + error log on failure.
    const Font* LoadFile(const std::filesystem::path& path, int faceIndex = 0);

    // Finds a font by path, file name, stem or family name, preferring the face closest to
    // `style`. Null (and one error log per name) when nothing matches.
    const Font* Find(std::string_view name, FontStyle style = FontStyle::Normal);

    // Like Find, and tells what has to be synthesised: asking "DejaVu Sans" Bold gives
    // DejaVuSans-Bold.ttf; asking a family without a bold face gives its regular face with
    // syntheticBold set.
    FontFace FindFace(std::string_view name, FontStyle style = FontStyle::Normal);

    // The same family as `font` in another style (or `font` with synthetic flags).
    FontFace StyledFace(const Font& font, FontStyle style);

    // The font used when a requested one is missing: the first font of the Latin chain that
    // exists, or else the first font file found at all. Null only when no font file exists.
    const Font* DefaultFont();
    FontFace DefaultFace(FontStyle style = FontStyle::Normal);

    // Resolves `name` like FindFace and falls back to DefaultFace (logging the miss once).
    FontFace FaceOrDefault(std::string_view name, FontStyle style);

    void SetFallbackChain(TextScript script, std::vector<std::string> families);
    const std::vector<std::string>& FallbackChain(TextScript script) const;
    // The fonts of a chain that exist, in chain order.
    const std::vector<FontFace>& FallbackFaces(TextScript script, FontStyle style);

    // The first font that has a glyph for `codepoint`: `preferred`, the script's chain, the
    // Latin chain, then all other chains. When none has it, `preferred` (it draws .notdef).
    FontFace FontFor(char32_t codepoint, TextScript script, const FontFace& preferred, FontStyle style);

    const Font* GetFont(FontId id) const;
    std::size_t LoadedFontCount() const;

    // Bumped whenever search paths or fallback chains change (caches keyed on fonts use it).
    std::uint32_t Revision() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
