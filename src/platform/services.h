#pragma once
// Services of the device: the persistent settings store and the ads stand-in.

#include "platform/services/AdsService.h"
#include "platform/services/Settings.h"
