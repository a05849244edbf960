#pragma once
// The bytes the particle-file tests feed the engine, made by the libraries a
// particle editor's output comes from: zlib's gzip, libplist's base64 and
// binary form, SDL2_image's PNG and JPEG and libtiff's TIFF.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render_fixture.h"

namespace engine::test {

using Bytes = std::vector<std::uint8_t>;

/// `bytes` gzip-compressed (windowBits 31), or zlib-compressed with `gzip` false.
Bytes compressed(std::span<const std::uint8_t> bytes, bool gzip = true);
/// Base64 text as libplist writes data into an XML file: with line breaks and tabs.
std::string base64Of(std::span<const std::uint8_t> bytes);
/// The binary form of an XML property list, through libplist.
std::string binaryPlistOf(const std::string& xml);
/// A w × h picture of one colour, as a PNG file's bytes.
Bytes solidPng(int w, int h, Rgba color);
/// A w × h picture, `left` on its left half and `right` on its right, as a
/// baseline JPEG file's bytes at quality 90 (a JPEG has no alpha: theirs is not kept).
Bytes halvesJpeg(int w, int h, Rgba left, Rgba right);
/// The same as an uncompressed RGBA TIFF file's bytes.
Bytes solidTiff(int w, int h, Rgba color);

}  // namespace engine::test
