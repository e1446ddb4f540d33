#pragma once
// Quitting, the display's fullscreen flag, the cursor, web links.
namespace deeplight {

class SystemServices {
public:
    virtual ~SystemServices() = default;
};

}  // namespace deeplight
