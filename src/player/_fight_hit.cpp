/*
 * Turns an attack press into a timed pulse of "attack1": frame() sets the flag and starts swing(),
 * which clears it.
 */
#include "player/_fight_hit.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"

namespace deeplight {

void _fight_hit::frame() {
    const Input& input = engine().input();
    constexpr std::string_view kAttack = "Attack";  // V unless remapped
    if (!(input.hasAction(kAttack) ? input.buttonDown(kAttack) : input.getKeyDown(KeyCode::V))) return;
    if (Animator* a = animacja.get()) a->setBool("attack1", true);
    startSequence(swing());
}

Sequence _fight_hit::swing() {
    // Runs are independent: a press 0.1 s after another still loses the flag when the earlier run
    // ends at 0.2 s.
    co_await waitReal(kSwingSec);
    if (Animator* a = animacja.get()) a->setBool("attack1", false);
}

void _fight_hit::describe(TypeBuilder<_fight_hit>& t) { t.field("animacja", &_fight_hit::animacja); }

}  // namespace deeplight
