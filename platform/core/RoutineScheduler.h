#pragma once
// Keeps every started routine and resumes it when its wait is over.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace eng {

class Component;
class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine, bool isInvoke = false, std::string invokeName = {});
    void Stop(RoutineId id);
    // Routines of one component; delayed calls are kept unless asked for.
    void StopAll(Component& owner, bool routines = true, bool invokes = false);
    void StopInvokes(Component& owner, const std::string& name);
    bool HasInvoke(const Component& owner, const std::string& name) const;
    bool HasAnyInvoke(const Component& owner) const;
    int ActiveCount() const;

    void ResumeReady();     // frame step 4
    void ResumeEndOfFrame();  // frame step 8

private:
    void Resume(RoutineRoot& root);
    void Cancel(RoutineRoot& root);
    void Collect();

    World& world_;
    std::vector<std::unique_ptr<RoutineRoot>> roots_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace eng
