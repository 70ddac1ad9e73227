/*
 * Turns PNG and JPEG bytes into RGBA pixels, bottom row first, and back. Decode picks the decoder
 * by the leading bytes of the content, not by the file's name. Both formats run from the top row
 * down, so each path flips the rows as it reads or writes. libpng reports failure through return
 * values, whereas libjpeg's errors jump through EscapeJpeg back into ReadJpeg or WriteJpeg, whose
 * callers then throw.
 */
#include "render/image_codec.h"

#include "runtime/errors.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace Engine {
namespace {

constexpr unsigned char PngSignature[] = {0x89, 'P', 'N', 'G'};
constexpr unsigned char JpegSignature[] = {0xFF, 0xD8};

// The length is deduced from the array and tested before the comparison, so an empty or shorter
// file simply does not match.
template <std::size_t Size>
bool StartsWith(const Bytes& file, const unsigned char (&signature)[Size]) {
    return file.size() >= Size && std::memcmp(file.data(), signature, Size) == 0;
}

// It does not return, which is why Decode can end with a call to it and the decoders need no
// return after it.
[[noreturn]] void Refuse(std::string_view name, const std::string& why) {
    const std::string image = name.empty() ? "The image" : "The image " + std::string(name);
    throw FormatError(image + " cannot be read: " + why + ".");
}

// Both limits are inclusive: 8192x8192 passes, 8193x1 and 0x10 are refused.
void CheckSize(std::string_view name, long width, long height) {
    if (width < 1 || height < 1 || width > ImageCodec::LargestSide || height > ImageCodec::LargestSide) {
        Refuse(name,
               "its size of " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    }
}

ImagePixels DecodePng(const Bytes& file, std::string_view name) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) {
        Refuse(name, png.message);
    }
    CheckSize(name, png.width, png.height);
    // This asks libpng to convert whatever the file holds to four bytes a pixel. It has to be set
    // before the stride is worked out, because the stride macro reads it: a width of 3 gives 12,
    // used as -12.
    png.format = PNG_FORMAT_RGBA;
    ImagePixels image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // A negative stride writes the bottom row first.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), stride, nullptr)) {
        const std::string message = png.message;
        // Refuse throws, so the free has to come before it.
        png_image_free(&png);
        Refuse(name, message);
    }
    return image;
}

// The manager has to stay the first member: libjpeg keeps a pointer to it, and EscapeJpeg casts
// that pointer back to the whole structure.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return. The message is formatted before the jump,
// while the library's object still exists.
void EscapeJpeg(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->manager.format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

/// No object with a destructor lives between the `setjmp` and the jumps back to it.
bool ReadJpeg(const Bytes& file, std::string_view name, ImagePixels& image, JpegErrors& errors) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = EscapeJpeg;
    // A library error arrives here as a second, nonzero return. The message is already in
    // `errors`, so what remains is to release libjpeg's memory.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    const long width = info.image_width;
    const long height = info.image_height;
    if (width > ImageCodec::LargestSide || height > ImageCodec::LargestSide) {
        // CheckSize throws out of this function and nothing destroys `info` by itself, so it is
        // destroyed first.
        jpeg_destroy_decompress(&info);
        CheckSize(name, width, height);
    }
    // Reading the header fills in a default output format, so this choice belongs between that and
    // the start of decompression. This libjpeg-turbo format writes four bytes a pixel with an
    // opaque alpha.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    while (info.output_scanline < info.output_height) {
        // With a height of 4, scanline 0 goes to row 3 and scanline 3 to row 0. The read itself
        // advances `output_scanline`, which ends the loop.
        const auto row = static_cast<int>(info.output_height - 1 - info.output_scanline);
        auto* target = reinterpret_cast<JSAMPLE*>(&image.pixels[static_cast<std::size_t>(row) * image.width]);
        jpeg_read_scanlines(&info, &target, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The pixels and the error state live in this frame, so a jump inside ReadJpeg skips no destructor
// of theirs.
ImagePixels DecodeJpeg(const Bytes& file, std::string_view name) {
    ImagePixels image;
    JpegErrors errors{};
    if (!ReadJpeg(file, name, image, errors)) {
        Refuse(name, errors.message);
    }
    return image;
}

bool WriteJpeg(const ImagePixels& image, int quality, unsigned char*& output, unsigned long& size,
               JpegErrors& errors) {
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = EscapeJpeg;
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates the buffer and grows it as needed; `output` and `size` are final once
    // jpeg_finish_compress has run.
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    // The input format has to be set before jpeg_set_defaults, which derives the file's colour
    // space from it. JPEG stores no alpha, so the fourth byte is dropped.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    // Out of range values are pulled in: 0 becomes 1 and 150 becomes 100. TRUE keeps the tables
    // within baseline JPEG.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const auto row = static_cast<int>(info.image_height - 1 - info.next_scanline);
        auto* source = const_cast<JSAMPLE*>(
            reinterpret_cast<const JSAMPLE*>(&image.pixels[static_cast<std::size_t>(row) * image.width]));
        jpeg_write_scanlines(&info, &source, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

ImagePixels ImageCodec::Decode(const Bytes& file, std::string_view name) {
    if (StartsWith(file, PngSignature)) {
        return DecodePng(file, name);
    }
    if (StartsWith(file, JpegSignature)) {
        return DecodeJpeg(file, name);
    }
    Refuse(name, "it is neither PNG nor JPEG");
}

Bytes ImageCodec::EncodePng(const ImagePixels& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
    png_alloc_size_t size = 0;
    // Without a buffer this call works out the size needed; the second call writes the file and
    // sets `size` to the bytes used.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), stride, nullptr)) {
        throw FormatError(std::string("A PNG cannot be written: ") + png.message);
    }
    Bytes file(size);
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, image.pixels.data(), stride, nullptr)) {
        throw FormatError(std::string("A PNG cannot be written: ") + png.message);
    }
    file.resize(size);
    return file;
}

Bytes ImageCodec::EncodeJpeg(const ImagePixels& image, int quality) {
    unsigned char* output = nullptr;
    unsigned long size = 0;
    JpegErrors errors{};
    const bool isWritten = WriteJpeg(image, quality, output, size, errors);
    // The bytes are copied out before the buffer is released. libjpeg takes it from malloc, hence
    // free and not delete.
    Bytes file(output, output + (isWritten ? size : 0));
    std::free(output);
    if (!isWritten) {
        throw FormatError(std::string("A JPEG cannot be written: ") + errors.message);
    }
    return file;
}

} // namespace Engine
