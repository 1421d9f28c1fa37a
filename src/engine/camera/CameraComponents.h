#pragma once

namespace engine {

// Registers "VirtualCamera" and "CameraBrain" for templates:
//   {"type": "VirtualCamera", "priority": 10, "follow": "Target", "lookAt": null,
//    "followOffset": [0, 5, -8], "offsetSpace": "target", "yaw": 0, "viewAngles": [20, 0, 0],
//    "fieldOfView": 60}
//   {"type": "CameraBrain", "defaultBlend": 2, "blendEase": "InOutSine", "ignoreTimeScale": false}
void RegisterCameraComponents();

}  // namespace engine
