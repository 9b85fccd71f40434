#pragma once
// The screen the table's picture and the HUD are made for, from which every other shape is
// fitted: 1280×720 (16:9), where the table camera's half height of 5 units just holds the table
// and the HUD's strips around it.

struct ReferenceScreen {
    static constexpr float Width = 1280;
    static constexpr float Height = 720;
    static constexpr float Aspect = Width / Height;
    static constexpr float CameraSize = 5;
};
