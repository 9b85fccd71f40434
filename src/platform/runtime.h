#pragma once
// The object model and its clock: scenes and their table, objects, components, transforms,
// handles, templates, timed sequences, time, random numbers, the log and the application; and
// the engine that runs them, which sits above the other parts in engine/.

#include "platform/engine/Engine.h"
#include "platform/engine/SceneSettings.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/AsyncSceneLoad.h"
#include "platform/runtime/BackgroundLaunch.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneTable.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/SequenceRunner.h"
#include "platform/runtime/Systems.h"
#include "platform/runtime/Templates.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
