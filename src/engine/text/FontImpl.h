#pragma once

// Internal to engine/text: the FreeType / HarfBuzz side of Font. Only .cpp files of this
// folder include it (the libraries are linked PRIVATE).

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace engine {

struct Font::Impl {
    FontId id = kInvalidFontId;
    std::filesystem::path path;
    int faceIndex = 0;
    std::string family;
    std::string style;
    bool bold = false;
    bool italic = false;
    int weight = 400;
    FontMetrics metrics;

    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;  // scale = units per em, so positions come out in font units
    mutable int currentPixelSize = 0;

    ~Impl();
};

// Opens face `faceIndex` of `path`. On failure returns nullptr and sets `error`.
std::unique_ptr<Font> OpenFont(FT_Library library, const std::filesystem::path& path, int faceIndex,
                               FontId id, std::string& error);

// Reads OS/2 weight and width classes (400 / 5 when the table is missing).
void ReadWeightAndWidth(FT_Face face, int& weight, int& widthClass);

}  // namespace engine
