#pragma once

// What kind of device the program runs on. On a phone nothing moves the keyboard
// focus by itself, so the on-screen keyboard opens only at the user's touch.
enum class DeviceKind { Other = 0, Desktop = 1, Tablet = 2, Phone = 3 };

DeviceKind currentDeviceKind();
