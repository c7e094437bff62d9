// SPDX-License-Identifier: GPL-3.0-or-later
// Particle descriptions (the property-list key set particle editors write)
// and their small white textures, which the particles' colours tint.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/common/Png.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// Builds particle effects as data and paints the textures they name. descriptions() starts each
// effect from the Emitter defaults or from a preset such as burst() or confetti(), overrides
// single fields and pairs the result with a file name. plist() then turns an Emitter into text,
// and addParticles() registers these texts and the textures. An effect and its texture are linked
// by file name only, so a new texture name has to be added in texture() and in the list in
// addParticles() as well.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// The defaults describe a white particle that shrinks and fades while flying off in any direction.
// Presets set only what differs, so changing a default here changes the effects that leave that
// field alone.
struct Emitter {
    std::string texture;
    int maxParticles = 50;
    float duration = 0.3f;  // -1: forever
    float rate = 0;         // per second; 0 lets the reader use maxParticles / lifespan
    int type = 0;           // 0 gravity, 1 radius
    float angle = 90, angleVar = 180;
    // Seconds. Each Var field is the spread around its partner: life 1 with lifeVar 0.3 gives 0.7
    // to 1.3.
    float life = 1, lifeVar = 0.3f;
    float posX = 0, posY = 0, posVarX = 0, posVarY = 0;
    float size = 30, sizeVar = 10, endSize = 6, endSizeVar = 0;
    float spin = 0, spinVar = 0, endSpin = 0, endSpinVar = 0;
    // finish is transparent white, so an effect that sets only start, such as pop.plist, drifts
    // towards white as it fades.
    Rgba start{1, 1, 1, 1}, startVar{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVar{0, 0, 0, 0};
    int blendSrc = 770, blendDst = 771;
    // This line and the next steer particles of type 0, the radius fields those of type 1. plist()
    // writes both groups whatever the type is.
    float gravityX = 0, gravityY = 0, speed = 200, speedVar = 60;
    float radial = 0, radialVar = 0, tangential = 0, tangentialVar = 0;
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
};

// %g keeps six significant digits and drops trailing zeros, so 0.3f is written as 0.3 and 300
// without a point. The longest key used here has 26 letters and needs under 70 bytes of the
// buffer; a key too long for it would be cut off and leave broken tags.
void real(std::string& out, const char* key, float v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "\t<key>%s</key>\n\t<real>%g</real>\n", key, v);
    out += buf;
}

// Adds four entries, with the channel name joined to the prefix: startColor gives startColorRed,
// startColorGreen, startColorBlue and startColorAlpha.
void colour(std::string& out, const char* prefix, Rgba c) {
    const char* names[] = {"Red", "Green", "Blue", "Alpha"};
    float v[] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) real(out, (std::string(prefix) + names[i]).c_str(), v[i]);
}

// The key names are what a reader looks up, so they must keep this exact spelling, including the
// lower-case x and y at the end of the position and gravity keys.
std::string plist(const std::string& name, const Emitter& e) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // Cuts off the six characters of ".plist": "pop.plist" becomes "pop". The name is expected to
    // have that ending.
    out += "\t<key>configName</key>\n\t<string>" + name.substr(0, name.size() - 6) + "</string>\n";
    real(out, "maxParticles", static_cast<float>(e.maxParticles));
    real(out, "duration", e.duration);
    // A zero rate is left out, not written, so that the reader falls back to its own calculation.
    if (e.rate > 0) real(out, "emissionRate", e.rate);
    real(out, "emitterType", static_cast<float>(e.type));
    real(out, "angle", e.angle);
    real(out, "angleVariance", e.angleVar);
    real(out, "particleLifespan", e.life);
    real(out, "particleLifespanVariance", e.lifeVar);
    real(out, "sourcePositionx", e.posX);
    real(out, "sourcePositiony", e.posY);
    real(out, "sourcePositionVariancex", e.posVarX);
    real(out, "sourcePositionVariancey", e.posVarY);
    real(out, "startParticleSize", e.size);
    real(out, "startParticleSizeVariance", e.sizeVar);
    real(out, "finishParticleSize", e.endSize);
    real(out, "finishParticleSizeVariance", e.endSizeVar);
    real(out, "rotationStart", e.spin);
    real(out, "rotationStartVariance", e.spinVar);
    real(out, "rotationEnd", e.endSpin);
    real(out, "rotationEndVariance", e.endSpinVar);
    colour(out, "startColor", e.start);
    colour(out, "startColorVariance", e.startVar);
    colour(out, "finishColor", e.finish);
    colour(out, "finishColorVariance", e.finishVar);
    real(out, "blendFuncSource", static_cast<float>(e.blendSrc));
    real(out, "blendFuncDestination", static_cast<float>(e.blendDst));
    real(out, "gravityx", e.gravityX);
    real(out, "gravityy", e.gravityY);
    real(out, "speed", e.speed);
    real(out, "speedVariance", e.speedVar);
    real(out, "radialAcceleration", e.radial);
    real(out, "radialAccelVariance", e.radialVar);
    real(out, "tangentialAcceleration", e.tangential);
    real(out, "tangentialAccelVariance", e.tangentialVar);
    real(out, "maxRadius", e.maxRadius);
    real(out, "maxRadiusVariance", e.maxRadiusVar);
    real(out, "minRadius", e.minRadius);
    real(out, "rotatePerSecond", e.rotatePerSecond);
    real(out, "rotatePerSecondVariance", e.rotatePerSecondVar);
    out += "\t<key>textureFileName</key>\n\t<string>" + e.texture + "</string>\n";
    out += "</dict>\n</plist>\n";
    return out;
}

// 0.6 plus or minus 0.4 lets each channel fall between 0.2 and 1, so the mix is colourful but
// never black. The alpha spread is 0, which keeps such particles opaque at the start.
const Rgba kAnyColour{0.6f, 0.6f, 0.6f, 1}, kAnyVariance{0.4f, 0.4f, 0.4f, 0};

// A short burst: everything is emitted within the duration.
Emitter burst(const std::string& texture, int count, float duration, float life, float speed) {
    Emitter e;
    e.texture = texture;
    e.maxParticles = count;
    e.duration = duration;
    e.rate = count / duration;
    e.life = life;
    e.lifeVar = life * 0.3f;
    e.speed = speed;
    e.speedVar = speed * 0.35f;
    return e;
}

// Pieces fly in all directions unless the caller narrows angleVar, then fall under a negative
// gravityY. They turn as they go and end at alpha 0.7, so they are still visible when their life
// runs out.
Emitter confetti(int count, float duration, float speed) {
    Emitter e = burst("Particle_Confetti.png", count, duration, 2.6f, speed);
    e.gravityY = -380;
    e.size = 24;
    e.sizeVar = 8;
    e.endSize = 18;
    e.spinVar = 180;
    e.endSpin = 540;
    e.endSpinVar = 360;
    e.start = kAnyColour;
    e.startVar = kAnyVariance;
    e.finish = {0.6f, 0.6f, 0.6f, 0.7f};
    e.finishVar = kAnyVariance;
    return e;
}

Emitter sparkle(int count, float duration, float speed, Rgba colour) {
    Emitter e = burst("Particle_Sparkle.png", count, duration, 0.7f, speed);
    e.size = 34;
    e.endSize = 4;
    e.start = colour;
    e.startVar = {0.1f, 0.1f, 0.1f, 0};
    e.finish = {1, 1, 1, 0};
    e.blendDst = 1;  // additive: sparkles glow
    e.spinVar = 90;
    return e;
}

// An endless, slow shimmer spread over an area of twice spreadX by twice spreadY. No rate is set,
// so the reader's maxParticles / lifespan applies: 40 / 2.5 gives 16 new particles per second.
Emitter twinkle(Rgba colour, float spreadX, float spreadY, const std::string& texture) {
    Emitter e;
    e.texture = texture;
    e.maxParticles = 40;
    e.duration = -1;
    e.life = 2.5f;
    e.lifeVar = 1;
    e.speed = 10;
    e.speedVar = 8;
    e.posVarX = spreadX;
    e.posVarY = spreadY;
    e.size = 26;
    e.sizeVar = 12;
    e.endSize = 2;
    e.start = colour;
    e.startVar = {0.1f, 0.1f, 0.2f, 0.2f};
    e.finish = {1, 1, 1, 0};
    e.blendDst = 1;
    e.spinVar = 45;
    return e;
}

// Returns file names with finished emitters. Each emplace_back stores a copy, so a local can go on
// to serve as the base for another effect.
std::vector<std::pair<std::string, Emitter>> descriptions() {
    std::vector<std::pair<std::string, Emitter>> all;
    Emitter complete = confetti(300, 1.2f, 260);
    // Angle 270 points straight down. With the source at y 740 and x spread 460 around 512, the
    // pieces rain from a line between x 52 and 972.
    complete.angle = 270;
    complete.angleVar = 40;
    complete.posX = 512;
    complete.posY = 740;
    complete.posVarX = 460;
    complete.gravityY = -160;
    // lifeVar stays at the 0.78 that confetti() derived from 2.6.
    complete.life = 3.2f;
    all.emplace_back("PhaseCompleteParticle.plist", complete);

    Emitter star = burst("Particle_Star.png", 36, 0.2f, 0.8f, 280);
    star.gravityY = -350;
    star.size = 36;
    star.endSize = 10;
    star.start = {1, 0.85f, 0.3f, 1};
    star.startVar = {0, 0.15f, 0.3f, 0};
    star.finish = {1, 1, 1, 0};
    star.spinVar = 180;
    star.endSpinVar = 360;
    all.emplace_back("ToolCompleted.plist", star);
    // Takes over the motion, size and spin of star, so later tuning of star changes this effect
    // too.
    Emitter colourful = star;
    colourful.start = kAnyColour;
    colourful.startVar = kAnyVariance;
    colourful.maxParticles = 50;
    // Keeps the rate in step with the new count: 50 particles over the 0.2 seconds inherited from
    // star.
    colourful.rate = 250;
    all.emplace_back("ToolCompleteParticle.plist", colourful);

    Emitter fountain = confetti(120, 0.8f, 420);
    // The angle is still 90, so this narrows the burst to a jet pointing up, from 60 to 120
    // degrees, which the stronger gravity then bends back down.
    fountain.angleVar = 30;
    fountain.gravityY = -520;
    all.emplace_back("Complition.plist", fountain);

    all.emplace_back("SmallSky.plist", twinkle({1, 1, 0.85f, 0.9f}, 420, 150, "Particle_Sparkle.png"));
    all.emplace_back("Twinkling_Star.plist", twinkle({1, 0.95f, 0.6f, 0.9f}, 520, 330, "Particle_Star.png"));
    Emitter sky = twinkle({1, 1, 1, 0.8f}, 540, 260, "Particle_Sparkle.png");
    // Turns the shimmer into a gentle downward drift. The longer life also thins it out, to 40 /
    // 4.5 or about 9 new particles per second.
    sky.angle = 270;
    sky.angleVar = 25;
    sky.speed = 25;
    sky.life = 4.5f;
    all.emplace_back("SVL_SkyParticle.plist", sky);

    all.emplace_back("Tool_Completion_Particle.plist", sparkle(50, 0.25f, 280, {1, 0.9f, 0.4f, 1}));
    all.emplace_back("eventPartical1.plist", sparkle(40, 0.25f, 220, {1, 1, 0.7f, 1}));
    all.emplace_back("Jigsaw_Put_Piece.plist", sparkle(60, 0.3f, 240, {0.8f, 0.95f, 1, 1}));
    all.emplace_back("sparkles.plist", sparkle(30, 0.2f, 180, {1, 0.95f, 0.5f, 1}));

    const Rgba starColours[] = {{1, 0.85f, 0.2f, 1}, {1, 0.4f, 0.6f, 1}, {0.4f, 0.8f, 1, 1}, {0.5f, 1, 0.5f, 1}};
    for (int i = 0; i < 4; ++i) {
        Emitter s = burst("Particle_Star.png", 80, 0.8f, 1.4f, 340);
        s.gravityY = -220;
        s.size = 40;
        s.sizeVar = 14;
        s.endSize = 12;
        // The four effects point to 45, 135, 225 and 315 degrees, one per quadrant; a spread of 80
        // makes neighbours overlap.
        s.angle = 45.0f + 90 * i;
        s.angleVar = 80;
        s.start = starColours[i];
        // Repeats the start colour with alpha 0, so the stars fade out in their own colour and not
        // towards white.
        s.finish = {starColours[i].r, starColours[i].g, starColours[i].b, 0};
        s.spinVar = 180;
        s.endSpinVar = 360;
        all.emplace_back("particle_star" + std::to_string(i + 1) + ".plist", s);
    }
    for (int i = 0; i < 3; ++i) {
        // Speed is 0 because type 1 places particles by radius and rotation, not by velocity.
        Emitter b = burst("Particle_Sparkle.png", 90, 1.2f, 1.6f, 0);
        b.type = 1;
        // The three rings start at 150, 240 and 330, and the middle one turns the opposite way to
        // the other two.
        b.maxRadius = 150.0f + 90 * i;
        b.maxRadiusVar = 40;
        b.minRadius = 10;
        b.rotatePerSecond = i % 2 ? -120.0f : 120.0f;
        b.rotatePerSecondVar = 40;
        b.angleVar = 180;
        b.size = 30;
        b.endSize = 6;
        b.start = {1, 1, 0.8f, 1};
        b.startVar = {0, 0.2f, 0.4f, 0};
        b.blendDst = 1;
        all.emplace_back("particle_brillo" + std::to_string(i + 1) + ".plist", b);
    }
    const std::vector<Colour>& colours = palette::set8();
    // One effect per palette colour; the loop relies on set8() holding at least eight.
    for (int i = 0; i < 8; ++i) {
        Emitter r = burst("Particle_Ribbon.png", 10, 0.6f, 3.5f, 420);
        r.angleVar = 70;
        r.gravityY = -260;
        r.size = 56;
        r.sizeVar = 14;
        r.endSize = 44;
        r.spinVar = 180;
        r.endSpin = 720;
        r.endSpinVar = 360;
        r.start = {colours[i].r, colours[i].g, colours[i].b, 1};
        r.finish = {colours[i].r, colours[i].g, colours[i].b, 0.6f};
        all.emplace_back("particle_ribbon" + std::to_string(i + 1) + ".plist", r);
    }
    Emitter pop = burst("Particle_Soft.png", 40, 0.15f, 0.6f, 320);
    pop.start = kAnyColour;
    pop.startVar = kAnyVariance;
    pop.size = 26;
    pop.endSize = 4;
    all.emplace_back("pop.plist", pop);

    Emitter crumbs = burst("Particle_Soft.png", 40, 0.5f, 1, 220);
    // Thrown upwards within 70 degrees of vertical and pulled back by the strongest gravity in
    // this list, so the specks drop quickly.
    crumbs.angleVar = 70;
    crumbs.gravityY = -700;
    crumbs.size = 14;
    crumbs.endSize = 10;
    crumbs.start = {0.95f, 0.75f, 0.4f, 1};
    crumbs.startVar = {0.05f, 0.15f, 0.2f, 0};
    crumbs.finish = {0.9f, 0.65f, 0.3f, 0};
    all.emplace_back("eating_particale.plist", crumbs);

    Emitter hearts = burst("Particle_Heart.png", 24, 1.2f, 1.8f, 130);
    hearts.angleVar = 30;
    // Positive gravity speeds the hearts up as they rise.
    hearts.gravityY = 40;
    hearts.posVarX = 40;
    hearts.size = 40;
    hearts.endSize = 20;
    hearts.start = {1, 0.35f, 0.55f, 1};
    hearts.startVar = {0, 0.15f, 0.15f, 0};
    hearts.finish = {1, 0.5f, 0.7f, 0};
    all.emplace_back("no_done.plist", hearts);

    Emitter blast = burst("Particle_Star.png", 200, 0.2f, 1.2f, 520);
    // Replaces the 182 that burst() derives from 520, so speeds range from 300 to 740 and the
    // stars fill the area instead of forming a ring.
    blast.speedVar = 220;
    blast.size = 44;
    blast.endSize = 0;
    blast.start = kAnyColour;
    blast.startVar = kAnyVariance;
    blast.blendDst = 1;
    blast.spinVar = 180;
    blast.endSpinVar = 360;
    all.emplace_back("Blast.plist", blast);

    all.emplace_back("LevelCompleted.plist", confetti(400, 1.2f, 460));
    // Also based on star, so it keeps star's gravity, sizes, spin and the spreads derived from the
    // old life and speed. The rate is again set by hand: 150 / 0.5 is 300.
    Emitter finish = star;
    finish.maxParticles = 150;
    finish.duration = 0.5f;
    finish.rate = 300;
    finish.life = 2;
    finish.speed = 420;
    finish.start = kAnyColour;
    finish.startVar = kAnyVariance;
    all.emplace_back("PressView_Finish1Par.plist", finish);

    // Built from the plain defaults because burst() would set a rate, which needs a real duration.
    // Without one the reader's rule gives 40 / 6, about 7 bubbles per second.
    Emitter bubbles;
    bubbles.texture = "Particle_Bubble.png";
    bubbles.maxParticles = 40;
    bubbles.duration = -1;
    bubbles.angle = 90;
    bubbles.angleVar = 15;
    bubbles.speed = 80;
    bubbles.speedVar = 40;
    bubbles.posVarX = 480;
    bubbles.posVarY = 360;
    bubbles.gravityY = 20;
    bubbles.life = 6;
    bubbles.lifeVar = 2;
    bubbles.size = 40;
    bubbles.sizeVar = 20;
    bubbles.endSize = 50;
    bubbles.start = {1, 1, 1, 0.85f};
    bubbles.finish = {1, 1, 1, 0};
    all.emplace_back("BubblePart.plist", bubbles);
    return all;
}

// The textures, white so the particles' colours show.
Image texture(const std::string& name) {
    Image img(64, 64);
    Point c{32, 32};
    Colour white = palette::white;
    if (name == "Particle_Soft.png")
        fill(img, circle(c, 30), Paint::radial(c, 30, white, withAlpha(white, 0)));
    else if (name == "Particle_Star.png")
        fill(img, star(c, 30, 13, 5), white);
    else if (name == "Particle_Sparkle.png") {
        fill(img, circle(c, 30), Paint::radial(c, 30, withAlpha(white, 0.7f), withAlpha(white, 0)));
        fill(img, star(c, 30, 5, 4), white);
    } else if (name == "Particle_Bubble.png") {
        fill(img, circle(c, 29), Paint::radial(c, 29, withAlpha(white, 0.1f), withAlpha(white, 0.45f)));
        stroke(img, circle(c, 28), 3, white);
        fill(img, ellipse({22, 20}, 7, 4), white);
    } else if (name == "Particle_Heart.png")
        fill(img, heart(c, 60), white);
    else if (name == "Particle_Ribbon.png") {
        // Replaces the square canvas with a narrow one. The wave swings 6 around x 12 and the band
        // adds 4.5, so it spans 1.5 to 22.5 of the 24 columns.
        img = Image(24, 64);
        std::vector<Point> band;
        for (int i = 0; i <= 16; ++i) band.push_back({12 + 6 * std::sin(i * 0.7f), 4.0f + i * 3.5f});
        for (size_t i = 1; i < band.size(); ++i) fill(img, capsule(band[i - 1], band[i], 4.5f), white);
    } else {  // confetti
        img = Image(32, 20);
        fill(img, roundRect(2, 2, 28, 16, 3), white);
    }
    return img;
}

}  // namespace

void addParticles(Catalogue& c) {
    for (const auto& [name, emitter] : descriptions()) {
        // The list lasts only as long as this loop, so the text is built now and copied into the
        // closure.
        std::string text = plist(name, emitter);
        c.file(name, [text](const Sources&) { return text; });
    }
    for (const char* t : {"Particle_Soft.png", "Particle_Star.png", "Particle_Confetti.png", "Particle_Bubble.png",
                          "Particle_Ribbon.png", "Particle_Sparkle.png", "Particle_Heart.png"})
        c.picture(t, [name = std::string(t)] { return texture(name); });
}

}  // namespace assetgen
