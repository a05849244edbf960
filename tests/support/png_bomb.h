#pragma once
// A picture bomb: a well-formed one-bit grey PNG of `side` × `side` pixels,
// every one black. Its rows compress a thousandfold, so 16384 × 16384 takes
// some 33 KB on the disk and a gigabyte of RGBA pixels once decoded.
// (Users link zlib.)

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

inline std::string pngBomb(std::uint32_t side) {
    const auto bigEndian = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        const std::string body = type + data;
        const auto crc =
            std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
        return bigEndian(std::uint32_t(data.size())) + body + bigEndian(crc);
    };
    // Each row: filter byte 0, then side / 8 bytes of eight pixels each.
    std::vector<Bytef> row(1 + (side + 7) / 8, 0);
    std::string packed;
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit");
    std::vector<Bytef> out(1 << 16);
    for (std::uint32_t y = 0; y <= side; ++y) {
        const bool last = y == side;
        stream.next_in = row.data();
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    const std::string header = bigEndian(side) + bigEndian(side) + std::string("\x01\x00\x00\x00\x00", 5);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

}  // namespace testing_support
