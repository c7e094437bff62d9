// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Objects.h"

#include <cmath>
#include <functional>
#include <vector>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Emoji.h"

namespace assetgen {

namespace {

// How one picture is made: an emoji (or a drawing when the font has no such
// glyph), optionally mirrored and turned, with an extra emoji as a prop.
struct Recipe {
    // Returned by objectName() or letterPictureName(); it plays no part in the drawing, and
    // several recipes may share one name.
    const char* name;
    const char* glyph;  // nullptr: drawn by `drawing`
    // Applied before the turn, so the angle acts on the already mirrored picture.
    bool mirror = false;
    // In degrees.
    float turn = 0;
    // Receives a transparent square to paint on. It is called without a check when glyph is null,
    // so such a recipe must set it.
    std::function<void(Image&)> drawing = nullptr;
    const char* prop = nullptr;  // a second, smaller emoji at the lower right
};

// Positions are fractions of the canvas, so the drawing follows its size, but the stroke widths
// and a few small radii are fixed pixels.
void drawWhistle(Image& img) {
    float w = img.width(), h = img.height();
    Colour body = hex(0x2f8fe8), dark = hex(0x1a5fa8);
    Shape barrel = circle({w * 0.58f, h * 0.56f}, w * 0.27f);
    Shape mouth = roundRect(w * 0.08f, h * 0.30f, w * 0.45f, h * 0.17f, h * 0.05f);
    // Joining the two shapes first lets one gradient and one outline run over the whole body, with
    // no line where barrel and mouthpiece meet.
    Shape whole = barrel.united(mouth);
    fill(img, whole, Paint::linear({0, h * 0.3f}, lighter(body, 0.3f), {0, h * 0.85f}, dark));
    stroke(img, whole, 4, darker(dark, 0.3f));
    fill(img, circle({w * 0.58f, h * 0.56f}, w * 0.1f), hex(0x0d3a66));
    fill(img, roundRect(w * 0.12f, h * 0.34f, w * 0.1f, h * 0.09f, 4), hex(0xffffff, 0.6f));
    fill(img, capsule({w * 0.84f, h * 0.32f}, {w * 0.78f, h * 0.38f}, 3), hex(0xf2c230));
    fill(img, ring({w * 0.86f, h * 0.26f}, w * 0.07f, 7), hex(0xf2c230));
}

void drawPenStand(Image& img) {
    float w = img.width(), h = img.height();
    // Pencils first, so the cup hides their lower ends.
    draw(img, emoji("✏️", static_cast<int>(h * 0.62f)), {w * 0.38f, h * 0.34f}, 1, -28);
    draw(img, emoji("🖍️", static_cast<int>(h * 0.55f)), {w * 0.6f, h * 0.3f}, 1, 22);
    draw(img, emoji("🖌️", static_cast<int>(h * 0.55f)), {w * 0.5f, h * 0.26f}, 1, -5);
    // The cup spans 0.46 to 0.94 of the height and has to be painted after the pencils it covers.
    Shape cup = roundRect(w * 0.25f, h * 0.46f, w * 0.5f, h * 0.48f, w * 0.06f);
    fill(img, cup, Paint::linear({w * 0.25f, 0}, hex(0xf25c54), {w * 0.75f, 0}, hex(0xb8322b)));
    // The band is exactly as wide as the cup, so the outline drawn after it tidies both its ends.
    fill(img, roundRect(w * 0.25f, h * 0.62f, w * 0.5f, h * 0.08f, 2), hex(0xffd23f));
    stroke(img, cup, 4, hex(0x7a1c17));
}

void drawSeahorse(Image& img) {
    float w = img.width(), h = img.height();
    // An S-shaped body: head and snout at the top, a curled tail below.
    std::vector<Point> outline = {{0.50f, 0.06f}, {0.62f, 0.08f}, {0.68f, 0.16f}, {0.92f, 0.17f}, {0.93f, 0.25f},
                                  {0.70f, 0.27f}, {0.66f, 0.36f}, {0.72f, 0.48f}, {0.73f, 0.60f}, {0.66f, 0.72f},
                                  {0.55f, 0.80f}, {0.52f, 0.90f}, {0.42f, 0.96f}, {0.30f, 0.92f}, {0.28f, 0.82f},
                                  {0.37f, 0.78f}, {0.42f, 0.84f}, {0.40f, 0.88f}, {0.34f, 0.86f}, {0.36f, 0.90f},
                                  {0.44f, 0.89f}, {0.45f, 0.78f}, {0.50f, 0.68f}, {0.48f, 0.56f}, {0.40f, 0.46f},
                                  {0.38f, 0.34f}, {0.30f, 0.30f}, {0.36f, 0.24f}, {0.40f, 0.12f}};
    // The outline is written in fractions of the canvas and becomes pixels here, before the
    // polygon is built.
    for (Point& p : outline) p = {p.x * w, p.y * h};
    Shape body = polygon(outline);
    fill(img, body, Paint::linear({0, 0}, hex(0xffb347), {0, h}, hex(0xf47c20)));
    // A back fin and belly stripes.
    fill(img, polygon({{0.40f * w, 0.46f * h}, {0.24f * w, 0.50f * h}, {0.41f * w, 0.60f * h}}), hex(0xffd27a));
    for (float y : {0.44f, 0.52f, 0.60f})
        fill(img, capsule({0.56f * w, y * h}, {0.68f * w, (y + 0.02f) * h}, 2.5f), hex(0xd9601a));
    // Comes after the fin and the stripes, so the body's edge stays unbroken where they touch it.
    stroke(img, body, 4, hex(0xa8470f));
    fill(img, circle({0.56f * w, 0.16f * h}, w * 0.035f), hex(0x222222));
    // The glint sits slightly up and to the right of the eye's centre and must follow the eye, or
    // it would be covered.
    fill(img, circle({0.565f * w, 0.15f * h}, w * 0.012f), hex(0xffffff));
}

void drawXylophone(Image& img) {
    float w = img.width(), h = img.height();
    // One colour per bar; the loop below counts to 6 and must change together with this list.
    const std::uint32_t colours[] = {0xe63946, 0xf4a261, 0xf6d743, 0x57cc99, 0x3a86ff, 0x8338ec};
    // The two rails go first so that the bars lie on top of them.
    fill(img, roundRect(w * 0.08f, h * 0.40f, w * 0.84f, h * 0.07f, 6), hex(0x8d5524));
    fill(img, roundRect(w * 0.08f, h * 0.72f, w * 0.84f, h * 0.07f, 6), hex(0x8d5524));
    for (int i = 0; i < 6; ++i) {
        // Bars are 0.11 of the width at steps of 0.13, leaving gaps of 0.02. Heights fall from
        // 0.56 to 0.335 of the canvas, all centred on 0.6, so the shortest bar runs from about
        // 0.43 to 0.77 and still reaches both rails.
        float bw = w * 0.11f, x = w * 0.12f + i * w * 0.13f, bh = h * (0.56f - i * 0.045f);
        Shape bar = roundRect(x, h * 0.6f - bh / 2, bw, bh, 8);
        Colour c = hex(colours[i]);
        fill(img, bar, Paint::linear({x, 0}, lighter(c, 0.25f), {x + bw, 0}, darker(c, 0.15f)));
        stroke(img, bar, 3, darker(c, 0.45f));
        fill(img, circle({x + bw / 2, h * 0.6f - bh / 2 + 10}, 4), hex(0xdddddd));
    }
    // The mallet is painted last so that it lies over the bars; its head sits on the stick's first
    // end point.
    fill(img, capsule({w * 0.62f, h * 0.12f}, {w * 0.82f, h * 0.34f}, 5), hex(0x6b4226));
    fill(img, circle({w * 0.62f, h * 0.12f}, 14), hex(0xe63946));
}

// The position in the table is the picture number minus one, so inserting or reordering entries
// renumbers pictures. The table needs at least kObjectCount entries, because the range checks use
// that constant and not the table's size. Entries sharing a name differ in glyph, mirroring, turn
// or prop: pictures 6 and 35 are both turtles, the second mirrored and turned by -20. The static
// table is built once, on the first call.
const std::vector<Recipe>& objectRecipes() {
    static const std::vector<Recipe> recipes = {
        {"space shuttle", "🚀"},
        {"toy", "🪀"},
        {"bat", "🦇"},
        {"toy", "🧩"},
        {"ball", "⚽"},
        {"turtle", "🐢"},
        {"ant", "🐜"},
        {"toy", "🎲"},
        {"whistle", nullptr, false, 0, drawWhistle},
        {"bee", "🐝"},
        {"car", "🚗"},
        {"toy", "🪁"},
        {"dog", "🐕"},
        {"cup", "☕"},
        {"car", "🚙", true},
        {"caterpillar", "🐛"},
        {"fish", "🐟"},
        {"giraffe", "🦒"},
        {"frog", "🐸"},
        {"hedgehog", "🦔"},
        {"hippo", "🦛"},
        {"kangaroo", "🦘"},
        {"shark", "🦈"},
        {"pig", "🐖"},
        {"owl", "🦉"},
        {"rabbit", "🐇"},
        {"insect", "🐞"},
        {"snake", "🐍"},
        {"robot", "🤖"},
        {"squirrel", "🐿️"},
        {"toy", "🪆"},
        {"star", "⭐"},
        {"snail", "🐌"},
        {"fish", "🐠"},
        {"turtle", "🐢", true, -20},
        {"bee", "🐝", true, 25},
        {"toy", "🎠"},
        {"plane", "🛩️"},
        {"tree", "🌳"},
        {"bird", "🐦"},
        {"steam engine", "🚂"},
        {"hammer", "🔨"},
        {"toy", "🛼"},
        {"kettle", "🫖"},
        {"helicopter", "🚁"},
        {"pot", "🍲"},
        {"rose", "🌹"},
        {"teddy", "🧸"},
        {"pen stand", nullptr, false, 0, drawPenStand},
        {"insect", "🦗"},
        {"teddy", "🧸", true, 0, nullptr, "❤️"},
        {"guitar", "🎸"},
        {"drum", "🥁"},
        {"sea horse", nullptr, false, 0, drawSeahorse},
        {"space shuttle", "🚀", false, -45},
        {"penguin", "🐧"},
        {"duck", "🦆"},
        {"ball", "🏈"},
        {"toy", "🎈"},
        {"toy", "🪅"},
    };
    return recipes;
}

// In alphabetical order, one entry per letter, so index 0 stands for the first letter and index 25
// for the last. As with the objects, the size must keep up with its constant, kLetterPictureCount.
const std::vector<Recipe>& letterRecipes() {
    static const std::vector<Recipe> recipes = {
        {"apple", "🍎"},      {"butterfly", "🦋"}, {"cat", "🐈"},
        {"dog", "🐕"},        {"elephant", "🐘"},     {"fish", "🐟"},
        {"giraffe", "🦒"}, {"horse", "🐎"},        {"ice cream", "🍦"},
        {"juice", "🧃"},   {"kite", "🪁"},      {"lion", "🦁"},
        {"monkey", "🐒"},     {"nut", "🥜"},       {"owl", "🦉"},
        {"penguin", "🐧"},    {"queen", "👸"},        {"rabbit", "🐇"},
        {"sun", "☀️"},   {"tiger", "🐅"},        {"umbrella", "☂️"},
        {"violin", "🎻"},     {"whale", "🐋"},        {"xylophone", nullptr, false, 0, drawXylophone},
        {"yo-yo", "🪀"},   {"zebra", "🦓"},
    };
    return recipes;
}

// The recipe on a canvas of the natural (unwidened) size, with a white
// sticker rim so the picture reads on any background.
Image compose(const Recipe& r, int width, int height) {
    // Undoes the widening for the time of drawing: 250 / 1.25 = 200, so an object is composed on a
    // 200x200 square, and a letter picture on 400x400.
    int natural = static_cast<int>(std::lround(width / kWideStretch));
    Image canvas(natural, height);
    int rim = std::max(4, height / 40);
    // Leaves two rims of space on each side for the white outline. At height 200 the rim is 5 and
    // the art gets 180 pixels; at 400 they are 10 and 360.
    int inner = std::min(natural, height) - 4 * rim;
    if (r.glyph) {
        Image art = emoji(r.glyph, inner);
        if (r.mirror) art = mirrored(art);
        float turnedFit = 1.0f;
        if (r.turn != 0) {
            // A turned picture needs a smaller size to stay inside the canvas.
            float a = std::abs(r.turn) * 3.14159265f / 180;
            // Width and height of the turned bounding box, whichever is larger. The formula holds
            // for turns up to 90 degrees, beyond which the cosine is negative.
            float ext = std::max(art.width() * std::cos(a) + art.height() * std::sin(a),
                                 art.width() * std::sin(a) + art.height() * std::cos(a));
            // A 180x180 picture turned by 45 degrees extends to about 255 and is scaled by 0.71. A
            // thin one can grow instead: 180x10 extends to about 134 and is scaled by 1.34.
            turnedFit = inner / ext;
        }
        draw(canvas, art, {natural / 2.0f, height / 2.0f}, turnedFit, r.turn);
    } else {
        Image art(inner, inner);
        r.drawing(art);
        if (r.mirror) art = mirrored(art);
        // The drawn recipes in both tables have a turn of 0, so scale 1 keeps them inside the
        // canvas.
        draw(canvas, art, {natural / 2.0f, height / 2.0f}, 1, r.turn);
    }
    if (r.prop) {
        // For an object the prop is 60 pixels and is placed at about (154, 150) on the 200x200
        // canvas.
        Image prop = emoji(r.prop, inner / 3);
        draw(canvas, prop, {natural * 0.5f + inner * 0.3f, height * 0.5f + inner * 0.28f});
    }
    // The outline comes after the prop so that it surrounds both, and before the widening so that
    // rim and picture are stretched alike.
    return outlined(canvas, static_cast<float>(rim), hex(0xffffff)).resized(width, height);
}

}  // namespace

Image objectPicture(int n) {
    // Numbers start at 1; anything outside the range gives an empty picture instead of reading
    // past the table.
    if (n < 1 || n > kObjectCount) return {};
    return compose(objectRecipes()[n - 1], kObjectWidth, kObjectHeight);
}

std::string objectName(int n) { return n < 1 || n > kObjectCount ? std::string() : objectRecipes()[n - 1].name; }

Image letterPicture(int n) {
    // Same 1-based rule as objectPicture(), with the letter table's own limit.
    if (n < 1 || n > kLetterPictureCount) return {};
    return compose(letterRecipes()[n - 1], kLetterPictureWidth, kLetterPictureHeight);
}

std::string letterPictureName(int n) {
    return n < 1 || n > kLetterPictureCount ? std::string() : letterRecipes()[n - 1].name;
}

}  // namespace assetgen
