#pragma once
// Services of the device: the persistent settings store and the ads and analytics stand-ins.

#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Settings.h"
