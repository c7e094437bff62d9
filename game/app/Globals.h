// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide globals through which scenes hand state to each other.
// Plain variables, touched only on the engine's main thread. Globals that
// belong to a single activity live with that activity.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/Value.h"

// -- Navigation and per-activity progress
extern int WhichPhaseSelect;
extern int WhichQuestion;
extern int PrenextCount;
extern int Difficulty_User;
extern int p3_alphabets;
extern bool p3_alphabets_Vocl;
extern int fnd_obj_level;
extern bool firstLoad;
extern int animal;
extern bool isFirst;
extern int phase3_find_shape_level;
extern int P1_WhichObject;
extern int P2_WhichObject;
extern int Total_ViewPlay;

// -- Start-up state
extern int TotalStickerCNT;
extern int LanguageID;
extern engine::Value languageTable;  // the language table
extern bool isFirstTime;
extern bool isMainScreen;

// -- Audio switches (not persisted: every run starts with both on)
extern int music;
extern int effects;

// -- Screen class
extern bool isIphone5;
extern bool isIphone6;
extern bool isIphone;
extern int I5_Width;
extern int I5_Height;
extern float GlobalSizeX;
extern float GlobalSizeY;
extern engine::Size My_ScreenSize;
extern float BtnScaleY;
extern bool isZebPromotionExist;

// Puts every global back to its start-of-process value (tests start fresh).
void ResetGlobals();
