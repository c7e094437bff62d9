// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG's pixels, read a band of rows at a time, as RGBA32.
//
// A large picture can then go into a renderer's copy band by band, and its
// decoded pixels are never held whole beside that copy (the skeleton atlas
// of the first activity is 14 MiB decoded). Interlaced files, whose rows
// come in seven passes, are not read this way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PngRows {
public:
    // Null when the bytes are not a PNG this can read row by row. The bytes
    // must outlive the reader.
    static std::unique_ptr<PngRows> open(const std::string& bytes);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    static bool looksLikePng(const std::string& bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    int rowsRead() const { return row_; }

    // Decodes up to `rows` more rows into `pixels` (width * 4 bytes a row);
    // the number read, or -1 when the file turns out broken.
    int read(uint8_t* pixels, int rows);

    struct State;  // libpng's reader and where it is in the bytes

private:
    explicit PngRows(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
    int width_ = 0, height_ = 0, row_ = 0;
};

}  // namespace engine
