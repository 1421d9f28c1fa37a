/*
 * Turns PNG and JPEG bytes into bottom-up RGBA8 images, writes such images as PNG, and feeds the
 * texture library from resource files. Decode picks a decoder by the leading bytes, and
 * LoadTextureResource chains locating, reading, decoding and texture creation. Both image
 * libraries report fatal errors by a long jump back into the function that called them, where the
 * library's state is destroyed and an empty result or false is returned.
 */
#include "engine/backend/sdl/ImageCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
// jpeglib needs size_t and FILE declared first.
#include <jpeglib.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine::image {

namespace {

// The read position for ReadFromMemory; libpng holds a pointer to it, so it has to outlive the
// read struct's use.
struct PngReadState {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    // libpng expects exactly `count` bytes or an error. With 100 bytes in all and 96 consumed, a
    // request for 8 ends the decode through png_error instead of reading past the span.
    if (state->offset + count > state->bytes.size()) png_error(png, "truncated image");
    std::memcpy(out, state->bytes.data() + state->offset, count);
    state->offset += count;
}

void PngWarning(png_structp, png_const_charp) {}
// Errors surface as one log line from the caller, not libpng's own print.
[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Swaps rows from both ends towards the middle, using one spare row. With height 5, rows 0 and 4
// and rows 1 and 3 change places, while row 2 stays.
void FlipRows(Rgba& image) {
    size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < image.height / 2; ++y) {
        uint8_t* a = image.pixels.data() + static_cast<size_t>(y) * stride;
        uint8_t* b = image.pixels.data() + static_cast<size_t>(image.height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

// libjpeg reports fatal errors through a callback that must not return.
struct JpegError {
    // Must stay the first member: libjpeg only knows the address of `manager`, and JpegExit casts
    // that address back to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Silences libjpeg's own printing. A fatal message still reaches the log, because JpegExit formats
// it into the error record before jumping.
void JpegQuiet(j_common_ptr) {}

void JpegExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Limits each side before pixels are allocated. At 16384 x 16384 and 4 bytes a pixel, the largest
// buffer is 1 GiB.
constexpr int kMaxSide = 16384;

}  // namespace

std::optional<Rgba> DecodePng(std::span<const uint8_t> bytes, const std::string& where) {
    // The length test comes first so that the signature check has 8 bytes to read.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        Log::Error("image " + where + " is not a PNG");
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    PngReadState state{bytes, 0};
    Rgba image;
    std::vector<png_bytep> rows;
    // setjmp returns 0 at first; a png_error in one of the later calls returns here with 1 and
    // takes the cleanup branch.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        Log::Error("image " + where + " is a broken PNG");
        return std::nullopt;
    }
    png_set_read_fn(png, &state, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Jumps to the branch above, so an oversized image is logged as a broken PNG; PngError drops
    // the message text.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) png_error(png, "bad size");
    // Everything becomes 8-bit RGBA.
    png_set_expand(png);
    // Together with the expansion above and the two steps below, this makes each row exactly w * 4
    // bytes, whether the file holds palette, grey, 16-bit or RGB pixels. The buffer size and row
    // pointers rely on that. The alpha step adds 0xFF only where the file has no alpha.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.pixels.resize(static_cast<size_t>(w) * h * 4);
    // One pointer per file row, aimed so that libpng writes the image already flipped. In a 2 x 3
    // image, file row 0 goes to byte 16 and file row 2 to byte 0.
    rows.resize(h);
    // PNG rows run top down; textures bottom up.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = image.pixels.data() + static_cast<size_t>(h - 1 - y) * w * 4;
    png_read_image(png, rows.data());
    // Reads the chunks after the pixels too, so an error there also rejects the image.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

std::optional<Rgba> DecodeJpeg(std::span<const uint8_t> bytes, const std::string& where) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    // The handlers go in after jpeg_std_error, which fills the whole manager with defaults; the
    // default error_exit would end the process.
    error.manager.error_exit = JpegExit;
    error.manager.output_message = JpegQuiet;
    Rgba image;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        Log::Error("image " + where + " is a broken JPEG: " + error.message);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Must be set between reading the header, which chooses a default, and starting decompression.
    // This libjpeg-turbo format yields four bytes a pixel with opaque alpha, matching Rgba.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide ||
        info.output_height > kMaxSide) {
        jpeg_destroy_decompress(&info);
        Log::Error("image " + where + " has a bad size");
        return std::nullopt;
    }
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    // libjpeg advances output_scanline as rows are delivered, so it serves as both loop counter
    // and row index. Rows land top down here and are flipped at the end.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixels.data() + static_cast<size_t>(info.output_scanline) * image.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    FlipRows(image);
    return image;
}

std::optional<Rgba> Decode(std::span<const uint8_t> bytes, const std::string& where) {
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes, where);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes, where);
    Log::Error("image " + where + " is neither PNG nor JPEG");
    return std::nullopt;
}

bool WritePng(const std::filesystem::path& file, const Rgba& image, bool opaque) {
    // The rows below are addressed from width and height alone, so the buffer must match them
    // exactly.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("cannot write " + file.string() + ": the image has no pixels");
        return false;
    }
    FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) {
        Log::Error("cannot write " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp is reached only when both structs exist. Later encoder errors come back here as well,
    // so this branch serves creation and write failures alike.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        Log::Error("cannot write " + file.string() + ": PNG encoder failed");
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Set after the header is written, so the file is declared as RGB while the rows handed over
    // keep their four bytes a pixel.
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the fourth byte
    // Pixels are stored bottom up and PNG wants the top row first, so the last row is written
    // first.
    for (int y = image.height - 1; y >= 0; --y)
        png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a full disk may show up only here.
    bool ok = std::fclose(out) == 0;
    if (!ok) Log::Error("cannot write " + file.string());
    return ok;
}

// Gives null as soon as one stage fails. The extensions only serve to find the file; its contents
// choose the decoder, so a JPEG named .png still loads.
std::shared_ptr<Texture> LoadTextureResource(const std::string& path) {
    auto file = Resources::Locate(path, {".png", ".jpg", ".jpeg"});
    if (!file) return nullptr;
    auto bytes = ReadBinaryFile(*file);
    if (!bytes) return nullptr;
    auto image = Decode(*bytes, file->string());
    if (!image) return nullptr;
    return Texture::Create(path, image->width, image->height, std::move(image->pixels));
}

void InstallTextureLoader() { TextureLibrary::SetLoader(LoadTextureResource); }

}  // namespace engine::image
