#pragma once
// The retained UI toolkit: canvas and scaler, layout rectangles, panels, images, labels, buttons,
// sliders, the pointer's event system, and the kit that places elements and labels from their
// definitions.

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasFit.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ElementDef.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LabelDef.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiKit.h"
#include "platform/ui/UiRenderData.h"
