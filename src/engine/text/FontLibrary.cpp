/*
 * Turns a font name and style into a loaded face by indexing font files by name first and opening
 * them with FreeType only when a lookup needs their contents. Scan builds the file list, Probe
 * fills in the faces of a file, BestOfFamily ranks probed faces with StyleScore, and Load opens
 * the chosen one and keeps it in a list indexed by FontId. Results are held in several caches,
 * misses included, which ResetCaches drops whenever folders or chains change, while loaded fonts
 * stay. Fallback lists and the default font are built on first use through the same Find path.
 * Most public methods test the FreeType handle first, since it is null when initialisation failed.
 */
#include "engine/text/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/AsciiCase.h"
#include "engine/text/FontImpl.h"
#include "engine/text/TextLog.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Sizes the per-script arrays, which are indexed by the TextScript value, so the enumerators must
// run from 0 without gaps and Count must stay last.
constexpr std::size_t kScriptCount = static_cast<std::size_t>(TextScript::Count);

// Lowercase ASCII without spaces, dashes and underscores: "Noto Sans-CJK" -> "notosanscjk".
std::string Normalize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == ' ' || c == '-' || c == '_') continue;
        out.push_back(AsciiLower(c));
    }
    return out;
}

// Lowercase with single spaces, for word-boundary family prefixes ("noto sans cjk jp").
std::string Words(std::string_view s) {
    std::string out;
    for (char c : s) {
        char l = AsciiLower(c);
        if (l == '-' || l == '_') l = ' ';
        // Drops leading separators and collapses runs, so "Noto_Sans--CJK" gives "noto sans cjk".
        // BestOfFamily relies on exactly one space between words when it tests the character after
        // a prefix.
        if (l == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(l);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool IsFontExtension(const fs::path& p) {
    const std::string ext = AsciiLowerCopy(p.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".otc";
}

std::string PathList(const std::vector<fs::path>& paths) {
    std::string out;
    for (const auto& p : paths) {
        if (!out.empty()) out += ", ";
        out += p.string();
    }
    return out.empty() ? "(none)" : out;
}

// What Probe learned about one scalable face. The names are stored in both normalised forms so
// that family matching is a plain string compare.
struct FaceInfo {
    int index = 0;
    std::string family;
    std::string familyNorm;
    std::string familyWords;
    std::string style;
    bool italic = false;
    int weight = 400;
    // 5 is the normal width class; StyleScore charges 50 for each step away from it.
    int widthClass = 5;
};

// One file of the search paths. Scan fills the name fields without opening the file; faces stays
// empty until Probe runs.
struct FileEntry {
    fs::path path;
    std::string fileNameLower;
    std::string stemNorm;
    std::string stemFamilyNorm;  // stem up to the first '-': "NotoSans-Bold" -> "notosans"
    bool probed = false;
    std::vector<FaceInfo> faces;
};

// Lower is better, 0 is an exact match. For bold italic, a regular italic face scores 300 and an
// upright bold one 400, so the italic wins and bold is synthesised. For bold upright, a regular
// face scores 300 but a bold italic one 1000, because a slant cannot be removed afterwards.
int StyleScore(const FaceInfo& f, bool wantBold, bool wantItalic) {
    int score = 0;
    if (f.italic != wantItalic) score += wantItalic ? 400 : 1000;  // a fake italic beats a wrong one
    score += std::abs(f.weight - (wantBold ? 700 : 400));
    score += std::abs(f.widthClass - 5) * 50;
    return score;
}

}  // namespace

struct FontLibrary::Impl {
    FT_Library ft = nullptr;
    std::vector<fs::path> searchPaths;
    // In search order: by folder, then by sorted path. Match holds pointers into this list, so it
    // must not change while a Match is in use.
    std::vector<FileEntry> files;
    // True once every file was probed for the current list, which spares later misses the full
    // scan.
    bool fullyProbed = false;

    // The index of a font is its FontId, so entries are only appended, never removed or reordered
    // before destruction. The unique_ptr keeps each Font at a fixed address while the vector
    // grows.
    std::vector<std::unique_ptr<Font>> fonts;
    // Canonical path and face index to position in fonts, so that one face is opened once even
    // when reached by different paths.
    std::map<std::pair<std::string, int>, FontId> loadedByPath;

    std::array<std::vector<std::string>, kScriptCount> chains;
    // Indexed by script, then by style. An unset optional means not resolved yet, while an empty
    // vector means resolved with no font found.
    std::array<std::array<std::optional<std::vector<FontFace>>, 4>, kScriptCount> chainFaces;
    std::unordered_map<std::string, FontFace> findCache;
    std::map<std::pair<FontId, int>, FontFace> styledCache;
    // Keys of messages already logged. ResetCaches leaves them alone, so a rescan does not repeat
    // an old message.
    std::unordered_set<std::string> logged;

    bool defaultResolved = false;
    const Font* defaultFont = nullptr;
    std::uint32_t revision = 1;

    void LogOnce(TextLogLevel level, const std::string& key, const std::string& message) {
        if (logged.insert(key).second) TextLog(level, message);
    }

    // Forgets what was derived from the file list or the chains. Fonts and loadedByPath are kept,
    // so Font pointers and ids held by callers stay valid. Clearing chainFaces ends the life of
    // vectors handed out by FallbackFaces.
    void ResetCaches() {
        for (auto& perStyle : chainFaces)
            for (auto& c : perStyle) c.reset();
        findCache.clear();
        styledCache.clear();
        defaultResolved = false;
        defaultFont = nullptr;
        fullyProbed = false;
        // Lets holders of font-dependent caches notice the change by comparing Revision() with the
        // value they stored.
        ++revision;
    }

    void Scan() {
        files.clear();
        ResetCaches();
        for (const fs::path& folder : searchPaths) {
            // The error_code overloads keep a missing or unreadable folder from throwing; the walk
            // of that folder just ends and the files found so far are kept.
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) {
                TextLog(TextLogLevel::Info, "font folder '" + folder.string() + "' does not exist; skipped");
                continue;
            }
            std::vector<fs::path> found;
            for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                std::error_code fec;
                if (it->is_regular_file(fec) && IsFontExtension(it->path())) found.push_back(it->path());
            }
            // Directory iteration order is unspecified. Sorting makes the choice between equal
            // candidates repeatable, while the folder order still comes first.
            std::sort(found.begin(), found.end());
            for (auto& p : found) {
                FileEntry e;
                e.path = p;
                e.fileNameLower = AsciiLowerCopy(p.filename().string());
                const std::string stem = p.stem().string();
                e.stemNorm = Normalize(stem);
                // Without a dash, find returns npos and substr keeps the whole stem.
                // "NotoSansCJK-Regular" gives stemNorm "notosanscjkregular" and stemFamilyNorm
                // "notosanscjk".
                e.stemFamilyNorm = Normalize(stem.substr(0, stem.find('-')));
                files.push_back(std::move(e));
            }
        }
        if (files.empty()) {
            // The key contains the folder list, so changing to another set of empty folders logs
            // again, but rescanning the same ones does not.
            LogOnce(TextLogLevel::Error, "nofiles:" + PathList(searchPaths),
                    "no font files (.ttf/.otf/.ttc) found in the font search paths: " + PathList(searchPaths) +
                        "; text will not render (install fonts-dejavu-core / fonts-noto-core or ship fonts in assets/Fonts)");
        }
    }

    void Probe(FileEntry& e) {
        if (e.probed) return;
        // Set before the file is opened, so a broken file is tried once and then simply has no
        // faces.
        e.probed = true;
        FT_Face face = nullptr;
        // Face index -1 asks FreeType only to recognise the format and report num_faces; the
        // handle is closed again before the real faces are opened one by one.
        if (FT_New_Face(ft, e.path.c_str(), -1, &face) != 0) {
            LogOnce(TextLogLevel::Warning, "probe:" + e.path.string(),
                    "cannot read font file '" + e.path.string() + "'; skipped");
            return;
        }
        const long count = face->num_faces;
        FT_Done_Face(face);
        for (long i = 0; i < count; ++i) {
            if (FT_New_Face(ft, e.path.c_str(), i, &face) != 0) continue;
            // Bitmap-only faces are left out and so can never match a family lookup.
            if (FT_IS_SCALABLE(face)) {
                FaceInfo info;
                info.index = static_cast<int>(i);
                // The name strings belong to the FT_Face, so they are copied before FT_Done_Face.
                // A face without a family name goes by its file stem.
                info.family = face->family_name ? face->family_name : e.path.stem().string();
                info.familyNorm = Normalize(info.family);
                info.familyWords = Words(info.family);
                info.style = face->style_name ? face->style_name : "";
                info.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
                ReadWeightAndWidth(face, info.weight, info.widthClass);
                e.faces.push_back(std::move(info));
            }
            FT_Done_Face(face);
        }
    }

    // Returns the already loaded font for this file and face, or opens it. Null on failure, which
    // is logged only if logErrors is set, so callers that try several files can stay quiet.
    const Font* Load(const fs::path& path, int faceIndex, bool logErrors) {
        std::error_code ec;
        // Resolves symlinks and dot segments so that aliases of a file share one Font. If that
        // fails, the path as given serves as the key.
        fs::path canonical = fs::weakly_canonical(path, ec);
        if (ec) canonical = path;
        auto key = std::make_pair(canonical.string(), faceIndex);
        if (auto it = loadedByPath.find(key); it != loadedByPath.end()) return fonts[it->second].get();
        std::string error;
        // The id passed in is the index the font gets from the push_back below. A failed open adds
        // nothing, so the next font takes the same id.
        auto font = OpenFont(ft, path, faceIndex, static_cast<FontId>(fonts.size()), error);
        if (!font) {
            if (logErrors) LogOnce(TextLogLevel::Error, "load:" + key.first + "#" + std::to_string(faceIndex), error);
            return nullptr;
        }
        loadedByPath.emplace(key, font->Id());
        fonts.push_back(std::move(font));
        return fonts.back().get();
    }

    // Best face of a family among the probed files; null when no probed face has it.
    struct Match {
        FileEntry* file = nullptr;
        const FaceInfo* face = nullptr;
        int score = 0;
    };

    // Accepts a face whose normalised family equals familyNorm, or whose words start with
    // wordsPrefix; an empty argument turns that test off. Looks only at probed files, so the
    // caller must probe the candidates first.
    Match BestOfFamily(std::string_view familyNorm, std::string_view wordsPrefix, bool wantBold, bool wantItalic) {
        Match best;
        for (auto& e : files) {
            if (!e.probed) continue;
            for (const auto& f : e.faces) {
                bool ok = !familyNorm.empty() && f.familyNorm == familyNorm;
                if (!ok && !wordsPrefix.empty()) {
                    // The prefix must end at a word boundary and something must follow it: "noto
                    // sans cjk" matches "noto sans cjk jp", but "deja" does not match "dejavu
                    // sans".
                    ok = f.familyWords.size() > wordsPrefix.size() &&
                         f.familyWords.compare(0, wordsPrefix.size(), wordsPrefix) == 0 &&
                         f.familyWords[wordsPrefix.size()] == ' ';
                }
                if (!ok) continue;
                // Strictly smaller wins, so of equally good faces the one from the earlier folder
                // is kept.
                int s = StyleScore(f, wantBold, wantItalic);
                if (!best.face || s < best.score) best = {&e, &f, s};
            }
        }
        return best;
    }

    // Opens the files whose names look like the family, then (if asked) everything.
    Match FindFamily(std::string_view family, bool wantBold, bool wantItalic, bool allowFullScan) {
        // An empty name has to stop here, because every stem starts with an empty string and step
        // 2 would open every file.
        const std::string norm = Normalize(family);
        const std::string words = Words(family);
        if (norm.empty()) return {};
        // 1. Files whose stem family is the requested family or a prefix of it
        //    ("notosanscjk" for "Noto Sans CJK JP", "dejavusans" for "DejaVu Sans").
        for (auto& e : files)
            if (!e.stemFamilyNorm.empty() && norm.compare(0, e.stemFamilyNorm.size(), e.stemFamilyNorm) == 0) Probe(e);
        // Exact match only. Step 1 also opens NotoSans-*.ttf for "Noto Sans CJK JP", and those
        // faces are rejected here because "notosans" is not the whole requested name.
        if (Match m = BestOfFamily(norm, {}, wantBold, wantItalic); m.face) return m;
        // 2. Files whose stem starts with the request ("Noto Sans CJK" -> NotoSansCJK-*.ttc).
        for (auto& e : files)
            if (e.stemNorm.compare(0, norm.size(), norm) == 0) Probe(e);
        if (Match m = BestOfFamily(norm, {}, wantBold, wantItalic); m.face) return m;
        // Tried after the exact name, or "Noto Sans" could end up as "Noto Sans Arabic" although
        // the plain family is there.
        if (Match m = BestOfFamily({}, words, wantBold, wantItalic); m.face) return m;
        // 3. Everything (file names unrelated to family names).
        if (!allowFullScan) return {};
        // The expensive step, opening each file not probed so far. It runs once per file list;
        // later misses only search the stored names.
        if (!fullyProbed) {
            for (auto& e : files) Probe(e);
            fullyProbed = true;
        }
        if (Match m = BestOfFamily(norm, {}, wantBold, wantItalic); m.face) return m;
        return BestOfFamily({}, words, wantBold, wantItalic);
    }

    // Flags what the font lacks. Synthesis only adds: a bold font asked for in a regular style
    // comes back unflagged and stays bold.
    FontFace WithSynthesis(const Font* font, bool wantBold, bool wantItalic) {
        if (!font) return {};
        return FontFace{font, wantBold && !font->IsBold(), wantItalic && !font->IsItalic()};
    }

    // Looks for a sibling face in the font's own family and otherwise fakes the style on the font
    // itself. Normal returns the font untouched, so "NotoSans-Bold" asked for by file keeps its
    // weight.
    FontFace Styled(const Font& font, FontStyle style) {
        const bool wantBold = HasBold(style), wantItalic = HasItalic(style);
        if (style == FontStyle::Normal) return FontFace{&font};
        if (font.IsBold() == wantBold && font.IsItalic() == wantItalic) return FontFace{&font};
        auto key = std::make_pair(font.Id(), static_cast<int>(style));
        if (auto it = styledCache.find(key); it != styledCache.end()) return it->second;
        // The fallback answer, replaced below only if a better sibling is found and loads.
        FontFace result = WithSynthesis(&font, wantBold, wantItalic);
        Match m = FindFamily(font.FamilyName(), wantBold, wantItalic, /*allowFullScan=*/false);
        if (m.face) {
            FaceInfo self;
            self.italic = font.IsItalic();
            self.weight = font.Weight();
            // The given font competes under the same scoring and wins ties. For a regular font
            // wanted bold it scores 300, so a true bold face at 0 replaces it, while another
            // regular face does not.
            if (m.score < StyleScore(self, wantBold, wantItalic)) {
                if (const Font* f = Load(m.file->path, m.face->index, true)) result = WithSynthesis(f, wantBold, wantItalic);
            }
        }
        styledCache.emplace(key, result);
        return result;
    }

    FontFace Find(std::string_view name, FontStyle style, bool logMiss) {
        // The separator keeps name and style number apart. The name goes in as typed, so "DejaVu
        // Sans" and "dejavusans" take separate entries.
        const std::string key = std::string(name) + '\x1f' + std::to_string(static_cast<int>(style));
        if (auto it = findCache.find(key); it != findCache.end()) {
            return it->second;
        }
        FontFace result = FindUncached(name, style, /*warnClose=*/logMiss);
        // Misses are cached too, so an unknown name does not repeat the search until ResetCaches
        // runs.
        findCache.emplace(key, result);
        if (!result && logMiss) {
            LogOnce(TextLogLevel::Error, "miss:" + std::string(name),
                    "font '" + std::string(name) + "' not found in the font search paths: " + PathList(searchPaths) +
                        "; text asking for it uses the fallback fonts");
        }
        return result;
    }

    // Tries the readings of a name from most to least specific: path, file name in the search
    // folders, file stem, family. A candidate that fails to load passes the turn to the next one.
    FontFace FindUncached(std::string_view name, FontStyle style, bool warnClose) {
        const bool wantBold = HasBold(style), wantItalic = HasItalic(style);
        if (name.empty()) return {};
        const fs::path asPath{std::string(name)};
        const bool looksLikeFile = IsFontExtension(asPath) || name.find('/') != std::string_view::npos;
        // A file names one particular face, so the wanted style is applied through Styled, which
        // may move on to a sibling file.
        auto fromFile = [&](const Font* f) -> FontFace {
            if (!f) return {};
            return Styled(*f, style);
        };
        if (looksLikeFile) {
            std::error_code ec;
            if (fs::is_regular_file(asPath, ec)) return fromFile(Load(asPath, 0, true));
            // Only the last path component is compared, so a path that does not exist can still
            // find a file of that name in the search folders.
            const std::string lower = AsciiLowerCopy(asPath.filename().string());
            for (auto& e : files)
                if (e.fileNameLower == lower)
                    if (const Font* f = Load(e.path, 0, true)) return fromFile(f);
        }
        // The stem is taken only for a known font extension; otherwise path::stem would cut a
        // family name at its last dot.
        const std::string norm = Normalize(IsFontExtension(asPath) ? asPath.stem().string() : std::string(name));
        // A file stem: "DejaVuSans-Bold", "NotoSansCJK-Regular".
        for (auto& e : files)
            if (e.stemNorm == norm)
                if (const Font* f = Load(e.path, 0, true)) return fromFile(f);
        // A family name.
        Match m = FindFamily(name, wantBold, wantItalic, /*allowFullScan=*/true);
        if (!m.face) return {};
        const Font* f = Load(m.file->path, m.face->index, true);
        if (!f) return {};
        // True when the word-prefix match answered, for example "Noto Sans CJK" served by "Noto
        // Sans CJK JP". The chain lookups pass warnClose as false, since such a match is normal
        // there.
        if (warnClose && m.face->familyNorm != norm) {
            LogOnce(TextLogLevel::Warning, "close:" + std::string(name),
                    "font family '" + std::string(name) + "' not found; using '" + f->FamilyName() + "' (" +
                        f->Path().string() + "), the closest family name");
        }
        // FindFamily has already picked the face closest to the style, so only the flags are left
        // to set.
        return WithSynthesis(f, wantBold, wantItalic);
    }

    const Font* Default() {
        if (defaultResolved) return defaultFont;
        // Set before the search, so that finding no font is remembered as well and not retried
        // until the caches are reset.
        defaultResolved = true;
        for (const auto& family : chains[static_cast<std::size_t>(TextScript::Latin)]) {
            if (FontFace f = Find(family, FontStyle::Normal, false)) {
                defaultFont = f.font;
                return defaultFont;
            }
        }
        for (auto& e : files) {
            // Walks all files in search order and takes face 0 of the first that opens. Load
            // errors stay unlogged here because the next file may still work.
            if (const Font* f = Load(e.path, 0, false)) {
                LogOnce(TextLogLevel::Warning, "default:" + e.path.string(),
                        "none of the Latin fallback fonts was found; using '" + f->FamilyName() + "' (" +
                            e.path.string() + ") as the default font");
                defaultFont = f;
                return defaultFont;
            }
        }
        LogOnce(TextLogLevel::Error, "nodefault:" + PathList(searchPaths),
                "no usable font in the font search paths: " + PathList(searchPaths) + "; text will not render");
        return nullptr;
    }
};

std::vector<fs::path> FontLibrary::DefaultSearchPaths() {
    std::vector<fs::path> paths;
#ifdef GAME_ASSETS_DIR
    paths.emplace_back(fs::path(GAME_ASSETS_DIR) / "Fonts");
#endif
    // An empty HOME is skipped because it would give a folder relative to the working directory.
    if (const char* home = std::getenv("HOME"); home && *home) paths.emplace_back(fs::path(home) / ".local/share/fonts");
    paths.emplace_back("/usr/local/share/fonts");
    paths.emplace_back("/usr/share/fonts");
    return paths;
}

// Earlier names win. "Noto Sans CJK" at the end of a chain catches any regional family through the
// word-prefix match. Other has no chain of its own; FontFor then relies on the Latin and remaining
// chains.
std::vector<std::string> FontLibrary::DefaultFallbackChain(TextScript script) {
    switch (script) {
        case TextScript::Latin:
        case TextScript::Cyrillic:
        case TextScript::Greek:
            return {"DejaVu Sans", "Noto Sans"};
        case TextScript::Arabic:
            return {"Noto Sans Arabic", "Noto Naskh Arabic", "DejaVu Sans"};
        case TextScript::Hebrew:
            return {"Noto Sans Hebrew", "DejaVu Sans"};
        case TextScript::Han:
            return {"Noto Sans CJK SC", "Noto Sans CJK JP", "Noto Sans CJK"};
        case TextScript::Japanese:
            return {"Noto Sans CJK JP", "Noto Sans CJK"};
        case TextScript::Hangul:
            return {"Noto Sans CJK KR", "Noto Sans CJK"};
        case TextScript::Other:
        case TextScript::Count:
            break;
    }
    return {};
}

FontLibrary::FontLibrary(std::vector<fs::path> searchPaths) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->ft) != 0) {
        impl_->ft = nullptr;
        TextLog(TextLogLevel::Error, "FreeType failed to initialise; no font will load");
    }
    // The chains are set even when FreeType failed, so FallbackChain still answers. They must be
    // in place before any lookup, which cannot happen until the constructor ends.
    for (std::size_t i = 0; i < kScriptCount; ++i) impl_->chains[i] = DefaultFallbackChain(static_cast<TextScript>(i));
    impl_->searchPaths = std::move(searchPaths);
    if (impl_->ft) impl_->Scan();
}

FontLibrary::~FontLibrary() {
    impl_->fonts.clear();  // faces before the library
    if (impl_->ft) FT_Done_FreeType(impl_->ft);
}

void FontLibrary::SetSearchPaths(std::vector<fs::path> searchPaths) {
    impl_->searchPaths = std::move(searchPaths);
    Rescan();
}

void FontLibrary::AddSearchPath(const fs::path& folder) {
    impl_->searchPaths.push_back(folder);
    Rescan();
}

const std::vector<fs::path>& FontLibrary::SearchPaths() const { return impl_->searchPaths; }

void FontLibrary::Rescan() {
    if (impl_->ft) impl_->Scan();
}

std::vector<fs::path> FontLibrary::FontFiles() const {
    std::vector<fs::path> out;
    out.reserve(impl_->files.size());
    for (const auto& e : impl_->files) out.push_back(e.path);
    return out;
}

const Font* FontLibrary::LoadFile(const fs::path& path, int faceIndex) {
    if (!impl_->ft) return nullptr;
    return impl_->Load(path, faceIndex, true);
}

const Font* FontLibrary::Find(std::string_view name, FontStyle style) { return FindFace(name, style).font; }

FontFace FontLibrary::FindFace(std::string_view name, FontStyle style) {
    if (!impl_->ft) return {};
    return impl_->Find(name, style, true);
}

FontFace FontLibrary::StyledFace(const Font& font, FontStyle style) { return impl_->Styled(font, style); }

// Resolved on first use and remembered, so later calls cost nothing until the folders or chains
// change.
const Font* FontLibrary::DefaultFont() {
    if (!impl_->ft) return nullptr;
    return impl_->Default();
}

FontFace FontLibrary::DefaultFace(FontStyle style) {
    const Font* f = DefaultFont();
    if (!f) return {};
    return impl_->Styled(*f, style);
}

FontFace FontLibrary::FaceOrDefault(std::string_view name, FontStyle style) {
    if (!impl_->ft) return {};
    if (name.empty()) return DefaultFace(style);
    // Searches without logging, because the message below also names the font that was used
    // instead.
    if (FontFace f = impl_->Find(name, style, false)) return f;
    FontFace fallback = DefaultFace(style);
    // Shares its "miss:" key with Impl::Find, so a name is reported once whichever of the two
    // notices it first.
    impl_->LogOnce(TextLogLevel::Error, "miss:" + std::string(name),
                   "font '" + std::string(name) + "' not found in the font search paths: " +
                       PathList(impl_->searchPaths) +
                       (fallback ? "; using '" + fallback.font->FamilyName() + "' (" + fallback.font->Path().string() + ")"
                                 : std::string("; no font to fall back to, text will not render")));
    return fallback;
}

void FontLibrary::SetFallbackChain(TextScript script, std::vector<std::string> families) {
    impl_->chains[static_cast<std::size_t>(script)] = std::move(families);
    // Every list is dropped, not just this script's, because the Latin chain also decides the
    // default font.
    impl_->ResetCaches();
}

const std::vector<std::string>& FontLibrary::FallbackChain(TextScript script) const {
    return impl_->chains[static_cast<std::size_t>(script)];
}

// Resolves a chain on first use per script and style. The returned reference is valid until the
// caches are reset, so callers should not hold it across a change of folders or chains.
const std::vector<FontFace>& FontLibrary::FallbackFaces(TextScript script, FontStyle style) {
    auto& slot = impl_->chainFaces[static_cast<std::size_t>(script)][static_cast<std::size_t>(style) & 3u];
    if (slot) return *slot;
    slot.emplace();
    if (!impl_->ft) return *slot;
    for (const auto& family : impl_->chains[static_cast<std::size_t>(script)]) {
        FontFace f = impl_->Find(family, style, false);
        if (!f) {
            // The key holds only the family, so a font missing from several chains is reported
            // once, with the script that met it first.
            impl_->LogOnce(TextLogLevel::Warning, "chain:" + family,
                           std::string("fallback font '") + family + "' (" + ToString(script) +
                               ") not found in the font search paths: " + PathList(impl_->searchPaths));
            continue;
        }
        // Two names can lead to one face, as "Noto Sans CJK JP" and "Noto Sans CJK" may. Keeping
        // the first avoids asking the same face twice for a glyph.
        if (std::find(slot->begin(), slot->end(), f) == slot->end()) slot->push_back(f);
    }
    return *slot;
}

FontFace FontLibrary::FontFor(char32_t codepoint, TextScript script, const FontFace& preferred, FontStyle style) {
    if (preferred && preferred.font->HasGlyph(codepoint)) return preferred;
    for (const FontFace& f : FallbackFaces(script, style))
        if (f.font->HasGlyph(codepoint)) return f;
    if (script != TextScript::Latin)
        for (const FontFace& f : FallbackFaces(TextScript::Latin, style))
            if (f.font->HasGlyph(codepoint)) return f;
    // The last resort also resolves the chains not used so far, which can load many fonts on the
    // first call. The two chains already searched are skipped.
    for (std::size_t i = 0; i < kScriptCount; ++i) {
        const auto s = static_cast<TextScript>(i);
        if (s == script || s == TextScript::Latin) continue;
        for (const FontFace& f : FallbackFaces(s, style))
            if (f.font->HasGlyph(codepoint)) return f;
    }
    // No font has the glyph. A null preferred face gives the default one, which is itself null
    // when no font could be loaded.
    if (preferred) return preferred;
    return DefaultFace(style);
}

const Font* FontLibrary::GetFont(FontId id) const {
    // Ids are positions in fonts, so anything past the end is unknown and gives null.
    return id < impl_->fonts.size() ? impl_->fonts[id].get() : nullptr;
}

std::size_t FontLibrary::LoadedFontCount() const { return impl_->fonts.size(); }

std::uint32_t FontLibrary::Revision() const { return impl_->revision; }

}  // namespace engine
