/*
 * Writes RGBA pixels as PNG with libpng, or RGB pixels as JPEG with libjpeg, and reads PNGs back.
 * Each writer checks that the buffer size matches the width and height. It then encodes into a
 * ".part" file beside the target, flushes and closes it, and renames it over the target, so the
 * target never holds a half-written picture. Errors are returned as false with a message, and the
 * FilePtr wrapper closes the file on every exit path.
 */
#include "ImageFile.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace {
struct FileCloser {
    // The deleter is skipped for a null pointer, so an empty FilePtr can be reset or destroyed
    // without harm.
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    // For example, "iconlist_01.png" is written first as "iconlist_01.png.part" in the same
    // folder.
    return path.parent_path() / (path.filename().string() + ".part");
}

bool moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code ec;
    // On failure the temporary file is removed, so no ".part" file is left behind after a failed
    // rename.
    std::filesystem::rename(from, to, ec);
    if (ec) {
        error = "cannot write " + to.string() + ": " + ec.message();
        std::filesystem::remove(from, ec);
        return false;
    }
    return true;
}

bool openForWriting(const std::filesystem::path& path, FilePtr& file, std::string& error) {
    std::error_code ec;
    // Any error from creating the folders is ignored here. If the folder is still missing, fopen
    // fails and reports the error.
    std::filesystem::create_directories(path.parent_path(), ec);
    file.reset(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
} // namespace

bool ImageFile::writePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width,
                         int height, std::string& error) {
    // The buffer must hold exactly 4 bytes per pixel. A 10 by 2 picture needs 80 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "bad picture size for " + path.string();
        return false;
    }
    std::filesystem::path part = temporaryBeside(path);
    {
        FilePtr file;
        if (!openForWriting(part, file, error)) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        if (!png || !info) {
            png_destroy_write_struct(&png, &info);
            error = "libpng could not start for " + path.string();
            return false;
        }
        // libpng jumps back here on an encoding error. The cleanup frees its structures, and
        // leaving the block closes the file.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            error = "libpng failed writing " + path.string();
            return false;
        }
        png_init_io(png, file.get());
        // A fixed compression level keeps the output bytes the same from run to run.
        png_set_compression_level(png, 6);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            // Each row starts width × 4 bytes after the one before it.
            png_write_row(png, rgba.data() + static_cast<size_t>(y) * width * 4);
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        // Buffered bytes are flushed and checked here, so a failed write is caught before the
        // rename.
        if (std::fflush(file.get()) != 0) {
            error = "cannot write " + part.string();
            return false;
        }
    }
    return moveIntoPlace(part, path, error);
}

bool ImageFile::writeJpeg(const std::filesystem::path& path, const std::vector<uint8_t>& rgb, int width,
                          int height, int quality, std::string& error) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) {
        error = "bad picture size for " + path.string();
        return false;
    }
    std::filesystem::path part = temporaryBeside(path);
    {
        FilePtr file;
        if (!openForWriting(part, file, error)) return false;
        jpeg_compress_struct cinfo{};
        jpeg_error_mgr jerr{};
        // This is the standard libjpeg error manager, whose default action on a fatal error ends
        // the process rather than returning.
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, file.get());
        cinfo.image_width = static_cast<JDIMENSION>(width);
        cinfo.image_height = static_cast<JDIMENSION>(height);
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        // TRUE limits the quantisation tables to baseline values.
        jpeg_set_quality(&cinfo, quality, TRUE);
        // Makes libjpeg build Huffman tables fitted to this picture, giving a smaller file at the
        // same quality.
        cinfo.optimize_coding = TRUE;
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            // libjpeg wants a non-const row pointer but only reads through it, so the cast leaves
            // the buffer unchanged.
            JSAMPROW row =
                const_cast<JSAMPROW>(rgb.data() + static_cast<size_t>(cinfo.next_scanline) * width * 3);
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        if (std::fflush(file.get()) != 0) {
            error = "cannot write " + part.string();
            return false;
        }
    }
    return moveIntoPlace(part, path, error);
}

bool ImageFile::readPng(const std::filesystem::path& path, std::vector<uint8_t>& rgba, int& width,
                        int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Asking for RGBA makes libpng convert any stored colour type, so every PNG comes back with 4
    // bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 tells libpng to use packed rows of width × 4 bytes.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The width and height are set only on success. On failure they keep their earlier values,
    // while rgba may already have been resized.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}
