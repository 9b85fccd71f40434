#pragma once
// What a scene asks to be drawn: cameras, mesh and line renderers, render settings; the GL backend
// stays behind render/gl/.

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
