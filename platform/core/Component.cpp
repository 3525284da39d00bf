/*
 * Forwards a component's requests to the world it lives in: routines and delayed calls go to the
 * world's scheduler, and enable changes are reported to the world. Delayed calls are themselves
 * routines, tagged with an operation name, which end up in CallOperation and its lookup in the
 * type's operations.
 */
#include "platform/core/Component.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {

Component::~Component() { MarkDead(); }

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

std::string Component::TypeName() const { return type_ ? type_->name : std::string("component"); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes before the world is told, so whatever the world runs in response already
    // sees the new state.
    enabled_ = enabled;
    if (object_) object_->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && enableCalled_ && object_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    if (!object_ || destroyed_ || !object_->activeInHierarchy()) {
        // As in the original engine, an inactive object cannot run routines.
        Log::Warning("A routine cannot start on the inactive object '" + (object_ ? object_->name : std::string()) + "'");
        return 0;
    }
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (object_) world().routines().Stop(id);
}

void Component::StopAllRoutines() {
    // The two flags are the reverse of those in CancelInvoke(), so plain routines and delayed
    // calls are stopped separately.
    if (object_) world().routines().StopAll(*this, true, false);
}

// The name is taken by value so that the suspended coroutine owns it after the caller's string is
// gone. With seconds 2 and repeatRate 0.5 the waits put calls at about 2, 2.5 and 3 seconds; a
// rate of zero or less ends after one call.
Routine Component::InvokeRoutine(std::string operation, float seconds, float repeatRate) {
    co_await Wait::Seconds(seconds);
    for (;;) {
        CallOperation(operation);
        if (repeatRate <= 0) co_return;
        co_await Wait::Seconds(repeatRate);
    }
}

void Component::Invoke(const std::string& operation, float seconds) {
    // Unlike StartRoutine, this does not ask whether the object is active, so a delayed call can
    // be set up on an inactive one.
    if (!object_ || destroyed_) return;
    world().routines().Start(*this, InvokeRoutine(operation, seconds, 0), true, operation);
}

void Component::InvokeRepeating(const std::string& operation, float seconds, float repeatRate) {
    if (!object_ || destroyed_) return;
    world().routines().Start(*this, InvokeRoutine(operation, seconds, repeatRate), true, operation);
}

void Component::CancelInvoke() {
    if (object_) world().routines().StopAll(*this, false, true);
}

void Component::CancelInvoke(const std::string& operation) {
    if (object_) world().routines().StopInvokes(*this, operation);
}

bool Component::IsInvoking(const std::string& operation) const {
    return object_ && world().routines().HasInvoke(*this, operation);
}

bool Component::IsInvoking() const { return object_ && world().routines().HasAnyInvoke(*this); }

bool Component::CallOperation(std::string_view operation, const Arg& arg) {
    if (!type_) return false;
    const OperationInfo* op = type_->FindOperation(operation);
    if (!op) return false;
    op->call(*this, arg);
    return true;
}

}  // namespace eng
