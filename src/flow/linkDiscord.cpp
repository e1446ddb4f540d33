#include "flow/linkDiscord.h"

#include "platform/Engine.h"
#include "platform/system/SystemServices.h"

namespace deeplight {

void linkDiscord::linkuj() { engine().system().openLink(link); }

void linkDiscord::describe(TypeBuilder<linkDiscord>& t) {
    t.field("link", &linkDiscord::link).operation("linkuj", &linkDiscord::linkuj);
}

}  // namespace deeplight
