#include "formats/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "canvas/canvas.h"
#include "world/text/reader.h"

namespace {

// One output row y of an image `scale` times larger than pixels.
using FillRow = void (*)(const void* pixels, int width, int scale, int y, png_byte* row);

void paletteRow(const void* pixels, int width, int scale, int y, png_byte* row) {
  const auto* source = static_cast<const std::uint8_t*>(pixels) + static_cast<size_t>(y / scale) * width;
  for (int x = 0; x < width * scale; x++) row[x] = source[x / scale] & 15;
}

void rgbRow(const void* pixels, int width, int scale, int y, png_byte* row) {
  const auto* source = static_cast<const std::uint32_t*>(pixels) + static_cast<size_t>(y / scale) * width;
  for (int x = 0; x < width * scale; x++) {
    const std::uint32_t c = source[x / scale];
    row[3 * x] = static_cast<png_byte>(c >> 16), row[3 * x + 1] = static_cast<png_byte>(c >> 8);
    row[3 * x + 2] = static_cast<png_byte>(c);
  }
}

// libpng reports errors by longjmp; the handlers below stay in plain C style
// and touch no object with a destructor between setjmp and the jump.
// libpng would print its own line before the jump; the caller's message is
// the one the user gets.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void toFile(png_structp png, png_bytep bytes, png_size_t length) {
  if (!static_cast<SafeFile*>(png_get_io_ptr(png))->write(bytes, length)) png_error(png, "write failed");
}

void flushNothing(png_structp) {} // the file is flushed once, whole, when it is committed

// "" or why not; a failed write is the file's to say.
std::string writeRows(SafeFile& file, const void* pixels, int width, int height, int scale, bool rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  std::vector<png_byte> row(static_cast<size_t>(width) * static_cast<size_t>(scale) * (rgb ? 3 : 1));
  const FillRow fill = rgb ? rgbRow : paletteRow;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed";
  }
  png_set_write_fn(png, &file, toFile, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width * scale), static_cast<png_uint_32>(height * scale), 8,
               rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colors[16];
  for (int k = 0; k < 16; k++)
    colors[k] = png_color{static_cast<png_byte>(palette[k] >> 16), static_cast<png_byte>(palette[k] >> 8),
                          static_cast<png_byte>(palette[k])};
  if (!rgb) png_set_PLTE(png, info, colors, 16);
  png_write_info(png, info);
  for (int y = 0; y < height * scale; y++) {
    fill(pixels, width, scale, y, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return "";
}

// Reads an 8-bit PNG of the given colour type into bytes, row by row,
// channels bytes a pixel.
std::string readRows(std::FILE* file, int colorType, int channels, std::vector<std::uint8_t>& bytes, int& width,
                     int& height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return "out of memory";
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return "not a readable PNG file";
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // An RGB picture with an alpha channel (as SVG renderers write) is read
  // as RGB, the alpha left out.
  const bool alphaToDrop = colorType == PNG_COLOR_TYPE_RGB && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA;
  if (alphaToDrop) png_set_strip_alpha(png);
  if ((png_get_color_type(png, info) != colorType && !alphaToDrop) || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return colorType == PNG_COLOR_TYPE_PALETTE ? "not an 8-bit palette PNG" : "not an 8-bit RGB PNG";
  }
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  bytes.assign(rowBytes * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; y++) png_read_row(png, &bytes[static_cast<size_t>(y) * rowBytes], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return "";
}

std::string readFile(const char* path, int colorType, int channels, std::vector<std::uint8_t>& bytes, int& width,
                     int& height) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return std::string("cannot open ") + path + ": " + std::strerror(errno);
  std::string error = readRows(file, colorType, channels, bytes, width, height);
  std::fclose(file);
  return error;
}

std::string writeImage(const char* path, const void* pixels, int width, int height, int scale, bool rgb,
                       Overwrite overwrite) {
  if (scale < 1) return "the scale must be at least 1";
  SafeFile file(path, overwrite);
  if (!file.ok()) return file.error();
  const std::string failed = writeRows(file, pixels, width, height, scale, rgb);
  if (!file.ok()) return file.error();
  // Unfinished, the file is dropped with its writer: the old one stays.
  if (!failed.empty()) return "cannot write " + printableName(path) + ": " + failed;
  return file.commit();
}

} // namespace

std::string writePalettePng(const char* path, const std::uint8_t* pixels, int width, int height, int scale,
                            Overwrite overwrite) {
  return writeImage(path, pixels, width, height, scale, false, overwrite);
}

std::string readPalettePng(const char* path, std::vector<std::uint8_t>& pixels, int& width, int& height) {
  return readFile(path, PNG_COLOR_TYPE_PALETTE, 1, pixels, width, height);
}

std::string writeRgbPng(const char* path, const std::uint32_t* pixels, int width, int height, int scale,
                        Overwrite overwrite) {
  return writeImage(path, pixels, width, height, scale, true, overwrite);
}

std::string readRgbPng(const char* path, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  std::vector<std::uint8_t> bytes;
  std::string error = readFile(path, PNG_COLOR_TYPE_RGB, 3, bytes, width, height);
  pixels.resize(bytes.size() / 3);
  for (size_t k = 0; k < pixels.size(); k++)
    pixels[k] = static_cast<std::uint32_t>(bytes[3 * k] << 16 | bytes[3 * k + 1] << 8 | bytes[3 * k + 2]);
  return error;
}
