// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/PngRows.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace engine {

// Feeds a PNG held in memory through libpng and hands out its rows as four-byte RGBA pixels.
// Opening checks the signature, creates the libpng structures, then reads the header and sets up
// the conversions; each later read decodes the next few rows. The state keeps a pointer to the
// caller's bytes and an offset that the read callback moves forward, so rows come out strictly in
// order. Its destructor frees libpng's structures on every early return as well.
struct PngRows::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::string* bytes = nullptr;
    size_t offset = 0;
    ~State() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

namespace {

void readBytes(png_structp png, png_bytep out, size_t count) {
    auto* state = static_cast<PngRows::State*>(png_get_io_ptr(png));
    // The offset never passes the size, so this subtraction cannot wrap, while adding count to the
    // offset could overflow.
    if (state->bytes->size() - state->offset < count) png_error(png, "file cut short");
    std::memcpy(out, state->bytes->data() + state->offset, count);
    state->offset += count;
}

// libpng reports a broken file by jumping back to the last setjmp; these
// keep no C++ object alive across it.
bool readHeader(PngRows::State* state, int* width, int* height) {
    png_structp png = state->png;
    png_infop info = state->info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, state, readBytes);
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
    const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Pictures with neither an alpha channel nor a tRNS chunk get an opaque fourth byte: plain RGB
    // goes from 3 bytes a pixel to 4.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
    // libpng writes a full converted row each time, so any other row size would not fit the width
    // * 4 stride that read() uses.
    if (png_get_rowbytes(png, info) != size_t(png_get_image_width(png, info)) * 4) return false;
    *width = int(png_get_image_width(png, info));
    *height = int(png_get_image_height(png, info));
    return true;
}

bool readRows(png_structp png, uint8_t* pixels, int rows, size_t pitch) {
    // The jump point set in readHeader died when that function returned, so this call needs its
    // own before libpng can fail again.
    if (setjmp(png_jmpbuf(png))) return false;
    for (int i = 0; i < rows; ++i) png_read_row(png, pixels + size_t(i) * pitch, nullptr);
    return true;
}

}  // namespace

bool PngRows::looksLikePng(const std::string& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

std::unique_ptr<PngRows> PngRows::open(const std::string& bytes) {
    if (!looksLikePng(bytes)) return nullptr;
    auto state = std::make_unique<State>();
    state->bytes = &bytes;
    // A broken file jumps back to the reader's setjmp, unprinted (the caller
    // reports it); warnings (an odd colour profile and the like) are no
    // reason to stop.
    state->png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, png_const_charp) { png_longjmp(png, 1); },
        [](png_structp, png_const_charp) {});
    if (!state->png) return nullptr;
    state->info = png_create_info_struct(state->png);
    int width = 0, height = 0;
    if (!state->info || !readHeader(state.get(), &width, &height) || width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<PngRows> rows(new PngRows(std::move(state)));
    rows->width_ = width;
    rows->height_ = height;
    return rows;
}

PngRows::PngRows(std::unique_ptr<State> state) : state_(std::move(state)) {}
PngRows::~PngRows() = default;

int PngRows::read(uint8_t* pixels, int rows) {
    // Clipped to the rows left: for 100 rows asked for 64 at a time, the calls return 64, 36 and
    // then 0, which means the end and not a failure.
    rows = std::min(rows, height_ - row_);
    if (rows <= 0) return 0;
    if (!readRows(state_->png, pixels, rows, size_t(width_) * 4)) return -1;
    row_ += rows;
    return rows;
}

}  // namespace engine
