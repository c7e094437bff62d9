// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/Kiosk.h"

#include "engine/app/ParentalGate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Url.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
bool kiosk = false;
// Failures at the gate in a row, for every gate of the run.
GateHistory gateHistory;
GateTexts gateTexts;
}  // namespace

void setKioskMode(bool on) {
    kiosk = on;
    gateHistory = GateHistory();
    // An address opens only once a grown-up passed the gate.
    setUrlGate(on ? UrlGate(throughParentalGate) : UrlGate());
}

bool kioskMode() { return kiosk; }

void setGateTexts(const GateTexts& texts) { gateTexts = texts; }

void throughParentalGate(std::function<void()> leave) {
    if (!kiosk) {
        leave();
        return;
    }
    logInfo("kiosk: a way out asked for; the parental gate is up");
    askParentalGate(std::move(leave));
}

void askParentalGate(std::function<void()> passed) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (Node* child : scene->getChildren())
        if (dynamic_cast<ParentalGate*>(child)) return;
    scene->addChild(ParentalGate::create(gateHistory, gateTexts, std::move(passed)), ParentalGate::kZOrder);
}

}  // namespace engine
