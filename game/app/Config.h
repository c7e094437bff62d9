// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration values of the build: the analytics tracking identifier and
// the privacy-policy address. Each has a build default (CMake cache
// variables TOBBOLO_TRACKING_ID and TOBBOLO_PRIVACY_URL) that an environment
// variable of the same name overrides at run time.
#pragma once

#include <string>

std::string TrackingId();
// "" unless a distributor or the environment names an address.
std::string PrivacyPolicyUrl();
// The configured privacy-policy address in the browser, or without one the
// game's own short statement installed with it (privacy.html).
void OpenPrivacyPolicy();
