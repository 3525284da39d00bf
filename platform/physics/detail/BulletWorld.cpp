#include "platform/physics/detail/BulletWorld.h"

namespace eng::detail {

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        // Velocities are integrated by the solver; here only the damping and the predicted pose.
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

BulletWorld::BulletWorld() {
    world.setGravity(btVector3(0, -9.81, 0));
    // Bodies asleep and still colliders keep their bounds; whatever moves one
    // of them (a pose set from its transform, a new shape) updates its bounds itself.
    world.setForceUpdateAllAabbs(false);
    // Half a second below its sleeping speeds puts a body to sleep (the speeds
    // are set per body). Bullet keeps this one setting for the whole process.
    gDeactivationTime = 0.5;
}

}  // namespace eng::detail
