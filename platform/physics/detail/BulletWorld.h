#pragma once
// The Bullet objects of one physics world, made and torn down together.
#include <btBulletDynamicsCommon.h>

namespace eng::detail {

// Bullet's world predicts the motion of every non-static body each step,
// asleep or not; a sleeping body has no velocity to predict, so a level
// whose props have come to rest skips them.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    BulletWorld();
};

}  // namespace eng::detail
