// SPDX-License-Identifier: GPL-3.0-or-later
// A board's set-up, opening boxes two at a time, the verdict, and the step
// to the next board.
#include "game/activities/matching_pairs_boards/MatchingPairsBoards.h"

#include <string>
#include <utility>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/activities/matching_pairs_boards/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/Drag.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/ScreenEdges.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"
#include "game/toolkit/Voice.h"

using namespace engine;

// Runs one board of the pairs game, from dealing its boxes to the switch to the next board. init
// takes the board number from the global fnd_obj_level and layer_init deals the boxes; from then
// on frames_, lids_, pictures_ and open_ share one box index. A touch opens a box and calls judge
// once two are open, and judge schedules the sounds, sparkles and board change as timed steps.
// tapGate_ keeps a third box shut until the verdict frees it. The board number has to live outside
// the object because level_change replaces the whole scene.
int array_point1[25][2] = {{238, 574}, {558, 574}, {878, 574}, {414, 405},
                           {721, 405}, {238, 222}, {558, 222}, {878, 222}};
int array_point2[25][2] = {{318, 690}, {536, 690}, {764, 690}, {402, 534}, {649, 534},
                           {318, 356}, {536, 356}, {764, 356}, {402, 184}, {649, 184}};
int array_point3[25][2] = {{312, 709}, {542, 709}, {772, 709}, {312, 554}, {542, 554}, {772, 554},
                           {312, 404}, {542, 404}, {772, 404}, {312, 254}, {542, 254}, {772, 254}};
// Shared by boards 4 and 5: board 4 has 14 boxes and leaves the last two of these sixteen places
// empty, board 5 fills them all.
int array_point5[25][2] = {{312, 654}, {472, 654}, {632, 654}, {792, 654}, {312, 524}, {472, 524},
                           {632, 524}, {792, 524}, {312, 394}, {472, 394}, {632, 394}, {792, 394},
                           {312, 264}, {472, 264}, {632, 264}, {792, 264}};
int array_point6[25][2] = {{312, 654}, {472, 654}, {632, 654}, {792, 654}, {312, 539}, {472, 539},
                           {632, 539}, {792, 539}, {312, 424}, {472, 424}, {632, 424}, {792, 424},
                           {312, 304}, {472, 304}, {632, 304}, {792, 304}, {312, 179}, {472, 179}};

namespace {
// The part of a layout that the board number alone can't give. The box count is computed in
// layer_init, and the table behind places must have at least that many filled entries, or boxes
// would pile up at 0, 0.
struct Board {
    int (*places)[2];
    float factor;  // the boxes' scale
};
// Indexed by board number. Entry 0 is a filler, since boards count from 1 and init lays out
// nothing outside 1 to 6.
const Board Boards[7] = {{nullptr, 0},         {array_point1, 1.0f}, {array_point2, 0.9f}, {array_point3, 0.8f},
                         {array_point5, 0.8f}, {array_point5, 0.8f}, {array_point6, 0.8f}};
// Lids and pictures hang from this off-centre point, with 69% of their width to its left, while
// frames keep their default anchor. Flips turn and scale around it too, so lid and picture need
// the same value to stay aligned.
const Vec2 BoxAnchor(0.69f, 0.53f);

// randomAppreciation draws with a mask of 3, so this list has to keep four entries unless the draw
// changes with it.
const char* const Praise[4] = {"amazing .mp3", "clever sharp memory .mp3", "intelligent .mp3", "wo you found out .mp3"};
const char* const Wrong[6] = {"a aw .mp3",       "it's incorrect .mp3", "no no no .mp3",
                              "not that 1 .mp3", "not this 1 .mp3",     "that's a wrong object.mp3"};

}  // namespace

Scene* MatchingPairsBoards::scene() { return ActivityScene<MatchingPairsBoards>(); }
engine::Scene* matching_pairs_boards::createScene() { return MatchingPairsBoards::scene(); }

bool MatchingPairsBoards::init() {
    if (!initActivity({matching_pairs_boards::records[0].reportedName, 10})) return false;
    Find_particleViewComplete = ParticleSetup::create();
    addChild(Find_particleViewComplete, 500);
    particle = ParticleSetup::create();
    addChild(particle, 1000);
    particle1 = ParticleSetup::create();
    addChild(particle1, 1000);
    particle2 = ParticleSetup::create();
    addChild(particle2, 10000);
    // firstLoad outlives the scene, so the spoken instructions are not repeated when the next
    // board builds a fresh one.
    if (!firstLoad) {
        PlayEffect("you need to find the matching objects.mp3");
        scheduleOnce([this](float) { tapOnObjSnd(); }, 2.0f, "tapOnObjSnd");
        firstLoad = true;
    }
    board_ = fnd_obj_level;

    Sprite* frame = AddBackground("FindObj_I_Pad.png", 1.25f);
    ParticleSystem* stars = ParticleSystem::create("Twinkling_Star.plist");
    stars->setScale(POSX(), POSY());
    stars->setPosition(DesignPosition(384, 512));
    addChild(stars, 1);
    if (board_ >= 1 && board_ <= 6) layer_init(board_);

    SetAllInput(true);
    // The layer moves down by 50 and takes the boxes along; the background is raised by the same
    // 50 and the panel by 40 to offset the move.
    setPositionY(getPositionY() - 50);
    frame->setPositionY(frame->getPositionY() + 50);
    panel()->setPositionY(panel()->getPositionY() + 40);
    return true;
}

void MatchingPairsBoards::layer_init(int board) {
    logDebug("Layer%d====", board);
    const Board& table = Boards[board];
    // Board 1 gets 4 pairs in 8 boxes, board 6 gets 9 pairs in 18.
    const int pairs = board + 3, n = 2 * pairs;
    const float s = AverageFit(), f = table.factor;
    boardLayer_ = Layer::create();
    // Starts at nothing and grows to full size in the action at the end, once the boxes are in
    // place.
    boardLayer_->setScale(0);
    addChild(boardLayer_, 3);

    Sprite* plate = createSprite(this, "FindObj_Wood-Frame.png", 978.0f + I5_Width, 702, 7);
    plate->setScale(s);
    Label* count = Label::createWithTTF(std::to_string(board) + "/6", "Arial", 60, Size(), TextHAlignment::Center);
    count->setPosition(954.0f + I5_Width, 696);
    count->setScale(s);
    // A wood-brown rim keeps the white count readable on the light frame.
    count->enableOutline(Color4B(110, 60, 25, 255), 3);
    addChild(count, 8);
    // The plate's place reaches past the right edge; the count rides on it.
    KeepOnScreen(plate, {count});

    for (int i = 0; i < n; ++i) {
        Sprite* lid = Sprite::create("FindObj_Wood_Top.png");
        lid->setScale(f * s);
        lid->setAnchorPoint(BoxAnchor);
        boardLayer_->addChild(lid, 7);
        Sprite* frame = Sprite::create("FindObj_Wood-Frame.png");
        frame->setScale(f * s);
        boardLayer_->addChild(frame, 3);
        frames_.push_back(frame);
        // Boxes i and i + pairs show the same picture: on board 1, boxes 2 and 6 both give 2 % 4 +
        // 1 = 6 % 4 + 1 = 3.
        Sprite* picture = Sprite::create("FindObj_" + std::to_string(i % pairs + 1) + ".png");
        picture->setScale(POSX(), POSY());
        picture->setAnchorPoint(BoxAnchor);
        // judge recognises a pair by this tag, so it must stay equal to the box index.
        picture->setTag(i);
        boardLayer_->addChild(picture, 15);
        pictures_.push_back(picture);
        lids_.push_back(lid);
        open_.push_back(false);
    }

    std::vector<int> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) p[size_t(i)] = i;
    // Fisher-Yates shuffle from the top down: entry i swaps with one at 0 to i, itself included.
    // The result is a permutation, so no two boxes get the same place.
    for (int i = n - 1; i >= 0; --i) std::swap(p[size_t(i)], p[engine::arc4random() % uint32_t(i + 1)]);
    for (int& place : p) ++place;
    for (int i = 0; i < n; ++i) {
        // Places are numbered from 1: place 1 is the table's first entry.
        const int* place = table.places[p[size_t(i)] - 1];
        const Vec2 at(POSX() * float(place[0]), POSY() * float(place[1]));
        pictures_[size_t(i)]->setPosition(at);
        lids_[size_t(i)]->setPosition(at);
        frames_[size_t(i)]->setPosition(at);
        pictures_[size_t(i)]->setVisible(false);
    }
    boardLayer_->runAction(Sequence::create(DelayTime::create(0.5), ScaleTo::create(1, 1)));
    if (board == 1) logDebug("anchor %.2f %.2f", BoxAnchor.x, BoxAnchor.y);
}

// An open box shows its fruit larger than the box, by as much as its board's
// boxes are scaled, so the fruits of the close-set boards keep apart.
float MatchingPairsBoards::openScale() const { return 1.2f * AverageFit() * Boards[board_].factor; }

// Half a turn while the sprite is squeezed flat, then the other half while it springs back to
// `scale`, 0.5 seconds in all. The closing RotateTo sets the angle to exactly 0, so repeated flips
// can't add up a tilt.
FiniteTimeAction* MatchingPairsBoards::flip(float scale) {
    return Sequence::create(Spawn::create(RotateBy::create(0.3, 180), ScaleTo::create(0.3, POSX(), 0.05f * POSY())),
                            Spawn::create(EaseBackInOut::create(ScaleTo::create(0.2, scale)),
                                          JumpBy::create(0.2, Vec2(0, 0), 10, 3), RotateBy::create(0.2, 180)),
                            RotateTo::create(0, 0));
}

// -- Touches

bool MatchingPairsBoards::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    // Without a laid-out board there is nothing to hit, and board_ may be 7, which would read past
    // the end of Boards below.
    if (!boardLayer_) return true;
    const Vec2 onBoard = boardLayer_->convertToNodeSpace(touch->getLocation());
    const float s = AverageFit(), f = Boards[board_].factor;
    // A box answers where it is drawn, its frame (the picture behind it is
    // wider and set to one side); where two frames meet, the one on top.
    const int box = LastHit(frames_, onBoard);
    // Open boxes stay in frames_ and still take the hit, so open_ has to turn them away. The gate
    // is 0 or 1 while a box may open and 2 while a wrong pair is showing.
    if (box >= 0 && !open_[size_t(box)] && tapGate_ <= 1) {
        const size_t i = size_t(box);
        unschedule("tapOnObjSnd");
        PlayEffect("Tap button.mp3");
        const int slot = opened_;
        ++opened_;
        ++tapGate_;
        open_[i] = true;
        openedBox_[slot] = int(i);
        pictures_[i]->runAction(Sequence::create(DelayTime::create(0.1), Show::create(), flip(openScale())));
        lids_[i]->runAction(Sequence::create(DelayTime::create(0.1), flip(f * s), Hide::create()));
        openedTag_[slot] = pictures_[i]->getTag();
        logDebug("tag=%d", openedTag_[slot]);
    }
    // Judged at the second touch, before its flip has run; the delays in judge leave time for the
    // picture to appear.
    if (opened_ == 2 && tapGate_ == 2) judge();
    return true;
}

void MatchingPairsBoards::judge() {
    const int pairs = pairCount();
    const int a = openedTag_[0], b = openedTag_[1];
    opened_ = 0;
    // Tags 2 and 6 on board 1 match because 2 == 6 - 4. Both orders are tested, since either box
    // of the pair can be opened first.
    if (b == a - pairs || a == b - pairs) {
        logDebug("Match");
        // Each pair its own sparkle on its own two boxes and its own turn to
        // be praised, however quickly the next pair follows.
        const int pair = ++matched_, first = openedBox_[0], second = openedBox_[1];
        const std::string key = std::to_string(pair);
        scheduleOnce([this, first, second](float) { task_complete_particle(first, second); }, 0.5f,
                     "task_complete_particle" + key);
        scheduleOnce([this, pair](float) { randomAppreciation(pair); }, 1.5f, "randomAppreciation" + key);
        // Freed at once, so the next pair can be opened while this one's sparkle and praise are
        // still waiting.
        tapGate_ = 0;
        if (matched_ < pairs) return;
        // Silences praises still waiting, the last pair's among them, since the finishing sound
        // follows a second after that one would.
        boardComplete_ = true;
        scheduleOnce([this](float) { level_complete_sound(); }, 2.5f, "level_complete_sound");
        // Raised now rather than in level_change, which reads the new value five seconds later to
        // choose between another board and the end.
        ++fnd_obj_level;
        // Stored at once: a tap on home in the seconds before the next step
        // must not lose the finished play.
        if (fnd_obj_level == 7) {
            Settings::instance().setBool("level7_view", true);
            Settings::instance().flush();
        }
        scheduleOnce([this](float) { level_change(); }, 5.0f, "level_change");
        return;
    }
    logDebug("Not Match");
    const float s = AverageFit(), f = Boards[board_].factor;
    // The two-second wait lets the child see both pictures. The lid flips while still hidden and
    // shows as the picture hides, so both actions must last equally long.
    for (int box : openedBox_) {
        open_[size_t(box)] = false;
        pictures_[size_t(box)]->runAction(Sequence::create(DelayTime::create(2), flip(openScale()), Hide::create()));
        lids_[size_t(box)]->runAction(Sequence::create(DelayTime::create(2), flip(f * s), Show::create()));
    }
    // The closing ends at 2.5 seconds, so opening the gate at 3.0 keeps a new touch from starting
    // a flip on a box that is still closing.
    scheduleOnce([this](float) { tap_count_reset(); }, 3.0f, "tap_count_reset");
    scheduleOnce([this](float) { randomWrongSnd(); }, 1.5f, "randomWrongSnd");
}

void MatchingPairsBoards::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
}

void MatchingPairsBoards::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    logDebug("Vec2(POSX*%.0f,POSY*%.0f)", touch_.x, touch_.y);
}

// -- Scheduled steps

void MatchingPairsBoards::tapOnObjSnd() { PlayEffect("tap on the objects .mp3"); }

void MatchingPairsBoards::tap_count_reset() { tapGate_ = 0; }

void MatchingPairsBoards::task_complete_particle(int first, int second) {
    // On the boxes' places: the pictures may still be bouncing open.
    particle->ResetParticle(0, frames_[size_t(second)]->getPosition(), 0);
    // Frame positions belong to boardLayer_ but are used here in this layer's space, which holds
    // as long as boardLayer_ is not moved and stands at scale 1.
    particle1->ResetParticle(0, frames_[size_t(first)]->getPosition(), 0);
}

void MatchingPairsBoards::randomAppreciation(int pair) {
    // A praise speaks for every pair found before it began.
    if (boardComplete_ || pair <= praised_) return;
    // Takes the current count, not `pair`. With pair 2 found one second after pair 1, the first
    // praise sets this to 2 and pair 2's own turn stays silent.
    praised_ = matched_;
    PlayEffect(Praise[engine::arc4random() & 3]);
}

void MatchingPairsBoards::randomWrongSnd() { PlayEffect(PickFrom(Wrong)); }

void MatchingPairsBoards::level_complete_sound() {
    // Has to come before the two sounds below, or it would cut them off as well.
    Audio::instance().stopAllEffects();
    PlayEffect("o you found out great job .mp3");
    PlayEffect("particle 1.mp3");
    ParticleSystem* blast = ParticleSystem::create("Blast.plist");
    blast->setScale(POSX(), POSY());
    blast->setDuration(0.2f);
    blast->setPosition(DesignPosition(512, 384));
    addChild(blast, 100);
}

void MatchingPairsBoards::level_change() {
    // The new scene's init picks up the raised board number. At 7 the scene stays, and the pulsing
    // home button shows the way out.
    if (fnd_obj_level != 7) {
        Director::getInstance()->replaceScene(scene());
        return;
    }
    ScaleInOutEffect(panel()->HomeButton);
    particle->ResetParticle(1, Vec2(0, 0), 0.1f);
}
