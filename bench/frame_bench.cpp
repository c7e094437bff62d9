// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one frame of the heavy scene, split into the update step,
// building the draw list and submitting it to SDL, on the software renderer
// and on OpenGL (which needs a display: run under xvfb-run for Mesa), next to
// a raw SDL baseline that issues the same quads with calls prepared before
// timing. Fixed step, fixed seed: every run measures the same frames.
//
// Counters: allocs = heap allocations per iteration (0 in a steady frame),
// copies / rotated / batches = what the submission sent to SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bench/Allocations.h"
#include "bench/HeavyScene.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Director;
using engine::DrawList;
using engine::SdlRenderer;

// The benchmarks share three things, each made on first use: world() holds the running scene,
// frameList() one captured frame of it, and output() the two render targets. BM_Update and
// BM_BuildDrawList work on the live scene, while BM_Submit and BM_Raw both draw the captured
// frame. For the baseline, prepareRaw turns that frame into three plans and issue plays one of
// them back. main registers the combinations of target and mode at run time, next to the two scene
// benchmarks that register themselves.
constexpr double Step = 1.0 / 60;

struct World {
    // A member is constructed before the constructor's body runs, so the files are in place when
    // createHeavyScene loads them.
    bench::HeavySceneFiles files;
    World() {
        Director* director = Director::getInstance();
        director->reset();
        engine::seedRandom(42);
        director->runWithScene(bench::createHeavyScene());
        // About 120 steps of 1/60 s.
        for (double t = 0; t < bench::WarmUpSeconds; t += Step) director->step(Step);
    }
};

World& world() {
    // Built by the first caller and kept until the program exits, which is also when the temporary
    // folder is removed.
    static World instance;
    return instance;
}

// One frame, taken once: every submission and baseline draws exactly these
// quads, however far the update benchmark has run the scene since.
const DrawList& frameList() {
    static const DrawList list = [] {
        world();
        DrawList frame;
        Director::getInstance()->render(frame);
        return frame;
    }();
    return list;
}

// Call it after the timed loop, when the iteration count is final: 120 allocations over 60
// iterations show as 2.
void countAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs"] =
        benchmark::Counter(double(bench::allocationCount() - before) / double(state.iterations()));
}

// -- Update and draw-list building ---------------------------------------------

void BM_Update(benchmark::State& state) {
    // Makes sure the scene exists before the timed loop, so neither its loading nor the warm-up is
    // measured.
    world();
    Director* director = Director::getInstance();
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) director->step(Step);
    countAllocations(state, before);
}
BENCHMARK(BM_Update)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
    world();
    Director* director = Director::getInstance();
    DrawList list;
    director->render(list);  // grown once
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        list.clear();
        director->render(list);
        // Makes the list count as used, so the compiler cannot drop the work that built it.
        benchmark::DoNotOptimize(list.commands().data());
    }
    countAllocations(state, before);
    state.counters["commands"] = double(list.commands().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// -- Render targets ------------------------------------------------------------

enum Target { Software, OpenGL };

// A render target, or the reason there is none: when failure is set, the renderer must not be
// used.
struct Output {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    void (*glFinish)() = nullptr;
    const char* failure = nullptr;

    // Waits until the frame is really drawn, so GPU (llvmpipe) work counts.
    void finish() const {
        // SDL may only queue draw calls, so the queue is handed to the backend first; glFinish
        // then blocks until the GL work is complete. On the software target glFinish stays null
        // and the flush is enough.
        SDL_RenderFlush(renderer);
        if (glFinish) glFinish();
    }
};

Output makeSoftware() {
    Output out;
    // The pixel format of an X11 window surface; the same rasteriser as the
    // window's software renderer, without needing a display.
    out.surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws into this surface, so the surface has to live as long as the renderer
    // does.
    out.renderer = SDL_CreateSoftwareRenderer(out.surface);
    if (!out.renderer) out.failure = "no software renderer";
    return out;
}

Output makeOpenGL() {
    Output out;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        out.failure = "no display (run under xvfb-run)";
        return out;
    }
    // The hints are read while the renderer is created, so they must be set before that. SDL 2
    // leaves batching off when a driver is asked for by name, hence the second hint.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    out.window = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    // A missing window and a missing renderer both end up as a null renderer, so one check covers
    // the two.
    out.renderer = out.window ? SDL_CreateRenderer(out.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!out.renderer) {
        out.failure = "no OpenGL renderer";
        return out;
    }
    // Needs a current GL context, which creating the renderer has provided.
    out.glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    return out;
}

const Output& output(Target target) {
    // Both targets are made on the first call, in the order of the Target values that index them.
    // Without a display only the OpenGL entry carries a failure, and the software runs go on.
    static Output outputs[2] = {makeSoftware(), makeOpenGL()};
    return outputs[target];
}

// -- The engine's submission -----------------------------------------------------

void BM_Submit(benchmark::State& state, Target target, SdlRenderer::Submission submission) {
    const Output& out = output(target);
    if (out.failure) {
        state.SkipWithError(out.failure);
        return;
    }
    const DrawList& list = frameList();
    SdlRenderer renderer(out.renderer);
    renderer.setSubmission(submission);
    renderer.draw(list);  // makes the textures
    out.finish();
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        SDL_RenderClear(out.renderer);
        renderer.draw(list);
        out.finish();
    }
    countAllocations(state, before);
    const SdlRenderer::Stats& stats = renderer.stats();
    state.counters["copies"] = stats.copies;
    state.counters["rotated"] = stats.rotatedCopies;
    state.counters["batches"] = stats.geometryCalls;
}

// -- The raw SDL baseline --------------------------------------------------------
// The same quads, with every SDL argument worked out before timing: the
// cheapest the renderer can be asked to draw this frame.

struct RawFrame {
    // One rectangle in SDL's terms: y runs down and the angle is in degrees clockwise. An angle of
    // exactly 0 marks an upright quad for issue.
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_FRect destination;
        double angle;
        SDL_Color color;
        SDL_BlendMode blend;
    };
    // Neighbouring triangles with the same texture and blend, sent in one SDL_RenderGeometry call.
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // One way of issuing the frame: entries >= 0 are copies, < 0 are
    // batches (-1 the first).
    struct Plan {
        std::vector<int> order;
        std::vector<Batch> batches;
    };
    std::unordered_map<uint64_t, SDL_Texture*> textures;
    // Shared by the two copying plans, which refer to entries by index.
    std::vector<Copy> copies;
    Plan plans[3];  // by RawMode

    // SDL textures belong to their renderer, so this has to run while the renderer still exists;
    // the static outputs outlive each BM_Raw run.
    ~RawFrame() {
        for (auto& [id, texture] : textures) SDL_DestroyTexture(texture);
    }
};

// The values index RawFrame::plans and also the submissions table in main, so all three must keep
// the same order.
enum RawMode { RawCopies, RawUprightCopies, RawGeometry };

SDL_BlendMode rawBlend(engine::BlendFunc blend) { return blend.isAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Engine y runs up and SDL's runs down the 768-pixel height: y = 700 becomes 68.
SDL_Vertex rawVertex(const engine::DrawVertex& v) {
    return {{v.position.x, 768 - v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
}

std::unique_ptr<RawFrame> prepareRaw(SDL_Renderer* renderer, const DrawList& list) {
    auto raw = std::make_unique<RawFrame>();
    auto textureOf = [&](const engine::Texture* texture) {
        // A reference into the map: an unknown id inserts a null entry, and the assignment below
        // fills it in place. Commands that share a texture therefore share one SDL texture.
        SDL_Texture*& made = raw->textures[texture->id()];
        if (!made) {
            made = SDL_CreateTextureFromSurface(renderer, texture->surface());
            SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        }
        return made;
    };
    // Appends the command's triangles, to the last batch when nothing came
    // between and texture and blend match.
    auto addTriangles = [&](RawFrame::Plan& plan, const engine::DrawCommand& command) {
        SDL_Texture* texture = textureOf(command.texture);
        const SDL_BlendMode blend = rawBlend(command.blend);
        // The order of the tests matters: back() is not allowed on an empty plan, and a last entry
        // below 0 guarantees that a batch exists to compare with. A copy in between starts a new
        // batch, which keeps the drawing order.
        if (plan.order.empty() || plan.order.back() >= 0 || plan.batches.back().texture != texture ||
            plan.batches.back().blend != blend) {
            plan.batches.push_back({texture, blend, {}, {}});
            // The batch is already added, so the first one gives -1 and 0 stays free for the first
            // copy.
            plan.order.push_back(-int(plan.batches.size()));
        }
        RawFrame::Batch& batch = plan.batches.back();
        // Indices count from the start of the batch. A second quad starts at vertex 4, so its
        // corners 0 1 2 2 1 3 become 4 5 6 6 5 7.
        const int first = int(batch.vertices.size());
        for (uint32_t i = 0; i < command.vertexCount; ++i) {
            batch.vertices.push_back(rawVertex(list.vertices()[command.firstVertex + i]));
        }
        if (command.kind == engine::DrawCommand::Kind::Quad) {
            for (int corner : {0, 1, 2, 2, 1, 3}) batch.indices.push_back(first + corner);
        } else {
            for (uint32_t i = 0; i < command.indexCount; ++i) {
                // Mesh indices are relative to the command's own first vertex, so they need the
                // same shift.
                batch.indices.push_back(first + int(list.indices()[command.firstIndex + i]));
            }
        }
    };
    for (const engine::DrawCommand& command : list.commands()) {
        addTriangles(raw->plans[RawGeometry], command);
        // SDL's copy calls draw only rectangles, so meshes go as triangles in all three plans.
        if (command.kind == engine::DrawCommand::Kind::Mesh) {
            addTriangles(raw->plans[RawCopies], command);
            addTriangles(raw->plans[RawUprightCopies], command);
            continue;
        }
        // Every quad of this scene is a rectangle: centre, size and turn.
        const engine::DrawVertex* v = &list.vertices()[command.firstVertex];
        SDL_Texture* texture = textureOf(command.texture);
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // Texture coordinates run from 0 to 1 and SDL wants pixels: u from 0.25 to 0.5 of a
        // 64-pixel texture gives 16 to 32. The smaller value is the left edge, whichever corner
        // holds it.
        const float x0 = std::min(v[0].uv.x, v[1].uv.x) * float(w), x1 = std::max(v[0].uv.x, v[1].uv.x) * float(w);
        const float y0 = std::min(v[0].uv.y, v[2].uv.y) * float(h), y1 = std::max(v[0].uv.y, v[2].uv.y) * float(h);
        // The edge from corner 0 to corner 1 with y flipped for SDL. A quad turned 90 degrees
        // counter-clockwise has its edge pointing up, so ey is negative and the angle comes out as
        // -90.
        const float ex = v[1].position.x - v[0].position.x, ey = -(v[1].position.y - v[0].position.y);
        // Measured along the edges, so the turn does not change the size.
        const float width = std::hypot(ex, ey),
                    height = std::hypot(v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y);
        // Corners 0 and 3 are opposite each other, so their midpoint is the centre.
        const float cx = (v[0].position.x + v[3].position.x) / 2, cy = 768 - (v[0].position.y + v[3].position.y) / 2;
        const double angle = std::atan2(ey, ex) * 180 / M_PI;
        // Rounding can leave a tiny angle on an unturned quad. Such an angle is stored as exactly
        // 0, which issue compares against.
        const bool upright = std::fabs(angle) < 1e-3;
        const int index = int(raw->copies.size());
        raw->copies.push_back(
            {texture,
             {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1 - x0)), int(std::lround(y1 - y0))},
             {cx - width / 2, cy - height / 2, width, height},
             upright ? 0.0 : angle,
             {v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a},
             rawBlend(command.blend)});
        raw->plans[RawCopies].order.push_back(index);
        // The two copying plans differ only here: a turned quad becomes triangles, which can join
        // the batch before it.
        if (upright)
            raw->plans[RawUprightCopies].order.push_back(index);
        else
            addTriangles(raw->plans[RawUprightCopies], command);
    }
    return raw;
}

void issue(SDL_Renderer* renderer, const RawFrame& raw, const RawFrame::Plan& plan) {
    for (int entry : plan.order) {
        if (entry < 0) {
            // Undoes the numbering of prepareRaw: -1 is batch 0 and -3 is batch 2.
            const RawFrame::Batch& batch = plan.batches[size_t(-entry - 1)];
            // The vertices already carry the colour, so the texture's own tint is set to neutral.
            // A texture keeps its tint between calls, and an earlier copy may have changed it.
            SDL_SetTextureColorMod(batch.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(batch.texture, 255);
            SDL_SetTextureBlendMode(batch.texture, batch.blend);
            SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(), int(batch.vertices.size()),
                               batch.indices.data(), int(batch.indices.size()));
            continue;
        }
        const RawFrame::Copy& c = raw.copies[size_t(entry)];
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        // With no centre given, the second call turns the quad about the middle of its
        // destination, which is how prepareRaw placed it.
        if (c.angle == 0)
            SDL_RenderCopyF(renderer, c.texture, &c.source, &c.destination);
        else
            SDL_RenderCopyExF(renderer, c.texture, &c.source, &c.destination, c.angle, nullptr, SDL_FLIP_NONE);
    }
}

void BM_Raw(benchmark::State& state, Target target, RawMode mode) {
    const Output& out = output(target);
    if (out.failure) {
        state.SkipWithError(out.failure);
        return;
    }
    std::unique_ptr<RawFrame> raw = prepareRaw(out.renderer, frameList());
    const RawFrame::Plan& plan = raw->plans[mode];
    // One untimed pass, so first-use costs stay out of the measurement.
    issue(out.renderer, *raw, plan);
    out.finish();
    for (auto _ : state) {
        SDL_RenderClear(out.renderer);
        issue(out.renderer, *raw, plan);
        out.finish();
    }
}

}  // namespace

int main(int argc, char** argv) {
    using Submission = SdlRenderer::Submission;
    const struct {
        const char* name;
        Target target;
    } targets[] = {{"software", Software}, {"opengl", OpenGL}};
    // Listed in the order of RawMode, because the baseline runs below take their names from
    // submissions[mode].
    const struct {
        const char* name;
        Submission submission;
    } submissions[] = {{"copies", Submission::Copies},
                       {"upright_copies", Submission::UprightCopies},
                       {"geometry", Submission::Geometry}};
    for (const auto& target : targets) {
        for (const auto& submission : submissions) {
            // The arguments after the function are handed on to it in each run, so one function
            // serves all six combinations, such as BM_Submit/opengl_geometry. Wall time is used
            // because drawing may happen on other threads.
            benchmark::RegisterBenchmark((std::string("BM_Submit/") + target.name + "_" + submission.name).c_str(),
                                         BM_Submit, target.target, submission.submission)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
        for (RawMode mode : {RawCopies, RawUprightCopies, RawGeometry}) {
            benchmark::RegisterBenchmark((std::string("BM_Raw/") + target.name + "_" + submissions[mode].name).c_str(),
                                         BM_Raw, target.target, mode)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    // Takes the library's own flags out of argv. Registration comes before the run, so a name
    // filter also reaches the benchmarks added above.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
