#pragma once
// What a scene asks to be drawn: cameras, meshes, materials, shaders and textures, mesh and line
// renderers, render settings; the GL backend stays behind render/gl/.

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderProperties.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureImage.h"
