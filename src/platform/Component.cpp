/*
 * Gives components their run state, hook bookkeeping and named timers. setEnabled() changes one
 * flag, and syncEnabled() turns the combined state into paired onEnable and onDisable calls.
 * Operations are found by name through the registered type and then handed to the engine's
 * scheduler. Scene and engine are reached through object_, so a component must belong to an object
 * before these calls.
 */
#include "platform/Component.h"

#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace deeplight {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && object_->activeInHierarchy() && !object_->isBeingRemoved();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    object_->scene().noteStructureChange();
    syncEnabled();
    if (on) object_->scene().noteRunnable(*this);
}

void Component::syncEnabled() {
    // One onDisable for each onEnable, whatever the hooks on the way switch:
    // a switch made inside a hook has already brought the state up to date.
    const bool running = awoken_ && enabled_ && !destroying_ && !removed_ && object_->activeInHierarchy();
    if (running == enableHeard_) return;
    // Stored before the hook runs, so a hook that calls setEnabled() compares against the new
    // state: disabling inside onEnable() gives one onDisable(), not a second onEnable().
    enableHeard_ = running;
    if (running) onEnable();
    else onDisable();
}

namespace {
/// Per-frame hooks each class was found not to override, by dynamic type.
std::unordered_map<std::type_index, std::uint8_t>& missingHooksByClass() {
    static std::unordered_map<std::type_index, std::uint8_t> table;
    return table;
}
}  // namespace

void Component::noteMissingHook(HookBit hook) {
    lacksHooks_ |= hook;
    // Kept per dynamic type, so what one instance finds missing can be read for others of its
    // class through knownMissingHooks().
    missingHooksByClass()[std::type_index(typeid(*this))] |= hook;
}

std::uint8_t knownMissingHooks(const Component& c) {
    const auto& table = missingHooksByClass();
    const auto it = table.find(std::type_index(typeid(c)));
    // Zero means nothing has been noted for this class yet, not that it overrides the hooks.
    return it == table.end() ? 0 : it->second;
}

const ComponentType* Component::type() const {
    // A successful find is cached; a failed one leaves null, so the next call searches again.
    if (!type_) type_ = ComponentRegistry::global().find(std::type_index(typeid(*this)));
    return type_;
}

namespace {
const OperationInfo* lookUp(const Component& c, std::string_view operation) {
    const ComponentType* type = c.type();
    const OperationInfo* op = type ? type->findOperation(operation) : nullptr;
    if (!op) {
        c.engine().log().write("No operation '" + std::string(operation) + "' on " +
                               (type ? type->name : std::string("an unregistered component")) + " of '" +
                               c.object().name() + "'");
    }
    return op;
}
}  // namespace

void Component::schedule(std::string_view operation, float delaySec) {
    if (const OperationInfo* op = lookUp(*this, operation)) {
        // Counted from game time: called at 10.0 with a delay of 1.5, it falls due at 11.5.
        engine().scheduler().add(*this, *op, engine().clock().time() + delaySec, 0.0);
    }
}

void Component::scheduleRepeating(std::string_view operation, float delaySec, float periodSec) {
    if (const OperationInfo* op = lookUp(*this, operation)) {
        // A zero or negative period becomes 0.0, the same value schedule() passes.
        engine().scheduler().add(*this, *op, engine().clock().time() + delaySec, periodSec > 0 ? periodSec : 0.0);
    }
}

void Component::cancelScheduled(std::string_view operation) { engine().scheduler().cancel(*this, operation); }
void Component::cancelAllScheduled() { engine().scheduler().cancelAll(*this); }
bool Component::isScheduled(std::string_view operation) const { return engine().scheduler().isScheduled(*this, operation); }
void Component::startSequence(Sequence sequence) { engine().sequences().start(*this, std::move(sequence)); }
void Component::stopAllSequences() { engine().sequences().stopAll(*this); }

}  // namespace deeplight
