/*
 * Keeps a Box2D world in step with the registered rigid bodies and colliders, and answers overlap
 * queries straight from the colliders. Add only makes an empty record; FixedStep creates or
 * updates the bodies, then the fixtures that hang on them, applies mass and forces, steps, and
 * copies the results back to the components. Records remember the pose or shape last agreed on,
 * which tells a change by game code from the simulation's own. A collider without a registered
 * rigid body gets a static body of its own. The vectors and maps hold the same pointers and must
 * change together.
 */
#include "engine/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Transform.h"

namespace engine {
namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Poses and shapes are compared with a little slack: reading a transform
// back through its parents is not bit-exact.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1 + std::fabs(a) + std::fabs(b)); }
// Both coordinates must agree, each with its own slack: around 100 that is about 0.002, around 0
// about 0.00001.
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

struct Pose {
    Vector2 position;
    float angle = 0;  // degrees
};

Pose PoseOf(const Transform& t) { return {t.position(), t.eulerAngles().z}; }
bool Near(const Pose& a, const Pose& b) { return Near(a.position, b.position) && Near(a.angle, b.angle); }

// A collider's shape in the frame of the body it hangs on.
struct LocalShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Circle;
    Vector2 center;
    float angle = 0;
    Vector2 extents;  // radius in x for a circle
    bool sensor = false;
    bool operator==(const LocalShape& o) const {
        return kind == o.kind && sensor == o.sensor && Near(center, o.center) && Near(angle, o.angle) && Near(extents, o.extents);
    }
};

// The body must already stand where its transform does, or the local shape comes out shifted. A
// collider that moves along with its body keeps its local shape: an unturned body at (3,0) and a
// collider at (4,0) give the centre (1,0), before and after both move by 2.
LocalShape ShapeIn(const Collider2D& c, const b2Body& body) {
    const ColliderShape w = c.WorldShape();
    const b2Vec2 local = body.GetLocalPoint(ToB2(w.center));
    LocalShape s;
    s.kind = w.kind;
    s.center = FromB2(local);
    s.sensor = c.isTrigger;
    if (w.kind == ColliderShape::Kind::Circle) s.extents = {w.radius, 0};
    else {
        s.extents = w.halfExtents;
        s.angle = w.angle - body.GetAngle() * math::Rad2Deg;
    }
    return s;
}

// Fixtures have density 1, so ResetMassData gives a mass equal to their area. Shapes that add up
// to 2, with 6 asked for, give k = 3, and the inertia triples along with the mass. With no mass to
// scale from, k and the inertia are 0.
void SetMass(b2Body& body, float mass) {
    body.ResetMassData();
    b2MassData md;
    body.GetMassData(&md);
    // Keep the shape's spread of mass, scaled to the mass asked for.
    const float k = md.mass > 0 ? mass / md.mass : 0;
    md.I *= k;
    md.mass = mass;
    body.SetMassData(&md);
}

}  // namespace

struct PhysicsWorld::Impl {
    struct BodyRec {
        b2Body* body = nullptr;
        Pose synced;  // where the body and the transform last agreed
        bool massDirty = true;
        float appliedMass = 0;
    };
    struct ColliderRec {
        b2Body* body = nullptr;     // the body the fixture hangs on
        b2Fixture* fixture = nullptr;
        b2Body* own = nullptr;      // static body of a collider without a rigid body
        Pose ownSynced;
        LocalShape shape;
    };

    b2World world{b2Vec2(0, -9.81f)};  // frees every body and fixture it holds
    // Vectors keep registration order, so the simulation is built the same
    // way every run.
    std::vector<Rigidbody2D*> bodies;
    std::unordered_map<const Rigidbody2D*, BodyRec> bodyRecs;
    std::vector<Collider2D*> colliders;
    std::unordered_map<const Collider2D*, ColliderRec> colliderRecs;

    void MarkMassDirty(b2Body* body) {
        for (auto& [rb, rec] : bodyRecs)
            if (rec.body == body) rec.massDirty = true;
    }

    void DropFixture(ColliderRec& rec) {
        if (rec.fixture && rec.body) {
            rec.body->DestroyFixture(rec.fixture);
            // Box2D has just worked out the body's mass again from the fixtures left, so the mass
            // asked for must be applied anew.
            MarkMassDirty(rec.body);
        }
        rec.fixture = nullptr;
        rec.body = nullptr;
    }

    void DropOwnBody(ColliderRec& rec) {
        if (!rec.own) return;
        // Box2D destroys a body's fixtures along with it, so the pointers are cleared first. A
        // fixture that hangs on a rigid body is left alone.
        if (rec.body == rec.own) rec.fixture = nullptr, rec.body = nullptr;
        world.DestroyBody(rec.own);
        rec.own = nullptr;
    }

    void SyncBody(Rigidbody2D& rb, BodyRec& rec) {
        const Pose pose = PoseOf(rb.transform());
        const b2BodyType type = ToB2(rb.bodyType);
        if (!rec.body) {
            b2BodyDef def;
            def.type = type;
            def.position = ToB2(pose.position);
            def.angle = pose.angle * math::Deg2Rad;
            def.linearVelocity = ToB2(rb.velocity);
            def.angularVelocity = rb.angularVelocity * math::Deg2Rad;
            def.linearDamping = rb.drag;
            def.angularDamping = rb.angularDrag;
            def.gravityScale = rb.gravityScale;
            def.fixedRotation = rb.freezeRotation;
            def.enabled = rb.simulated;
            rec.body = world.CreateBody(&def);
            rec.synced = pose;
            rec.massDirty = true;
            return;
        }
        b2Body& b = *rec.body;
        if (b.GetType() != type) {
            b.SetType(type);
            rec.massDirty = true;
        }
        // The synced pose is the one last shared with the transform, so a difference means that
        // other code moved the transform, and the body jumps there. Otherwise the body keeps its
        // own exact position.
        if (!Near(pose, rec.synced)) {
            b.SetTransform(ToB2(pose.position), pose.angle * math::Deg2Rad);
            b.SetAwake(true);
            rec.synced = pose;
        }
        const b2Vec2 v = ToB2(rb.velocity);
        if (b.GetLinearVelocity() != v) b.SetLinearVelocity(v);
        const float w = rb.angularVelocity * math::Deg2Rad;
        if (b.GetAngularVelocity() != w) b.SetAngularVelocity(w);
        // New damping or gravity does not wake a sleeping body by itself: one at rest with gravity
        // scale 0 would go on hanging there after a change to 1.
        bool wake = false;
        if (b.GetLinearDamping() != rb.drag) b.SetLinearDamping(rb.drag), wake = true;
        if (b.GetAngularDamping() != rb.angularDrag) b.SetAngularDamping(rb.angularDrag), wake = true;
        if (b.GetGravityScale() != rb.gravityScale) b.SetGravityScale(rb.gravityScale), wake = true;
        if (b.IsFixedRotation() != rb.freezeRotation) {
            b.SetFixedRotation(rb.freezeRotation);
            rec.massDirty = wake = true;
        }
        if (b.IsEnabled() != rb.simulated) b.SetEnabled(rb.simulated);
        if (wake && type != b2_staticBody) b.SetAwake(true);
    }

    // Needs SyncBody to have run for the attached rigid body, whose Box2D body becomes the target.
    // If that rigid body is not registered there is no target, and the collider is treated as
    // standing alone.
    void SyncCollider(Collider2D& c, ColliderRec& rec) {
        b2Body* target = nullptr;
        if (Rigidbody2D* rb = c.attachedRigidbody()) {
            auto it = bodyRecs.find(rb);
            if (it != bodyRecs.end()) target = it->second.body;
        }
        if (target) {
            DropOwnBody(rec);
        } else {
            const Pose pose = PoseOf(c.transform());
            if (!rec.own) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = ToB2(pose.position);
                def.angle = pose.angle * math::Deg2Rad;
                rec.own = world.CreateBody(&def);
                rec.ownSynced = pose;
            } else if (!Near(pose, rec.ownSynced)) {
                rec.own->SetTransform(ToB2(pose.position), pose.angle * math::Deg2Rad);
                rec.ownSynced = pose;
            }
            target = rec.own;
        }
        const LocalShape shape = ShapeIn(c, *target);
        // A fixture cannot change bodies, so a new home means a new fixture, as does a new shape
        // or trigger flag.
        if (rec.fixture && (rec.body != target || !(shape == rec.shape))) DropFixture(rec);
        if (rec.fixture) return;

        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        def.isSensor = shape.sensor;
        def.density = 1;
        if (shape.kind == ColliderShape::Kind::Circle) {
            circle.m_p = ToB2(shape.center);
            circle.m_radius = std::max(shape.extents.x, b2_linearSlop);
            def.shape = &circle;
        } else {
            // Box2D cannot make a polygon thinner than its slop.
            box.SetAsBox(std::max(shape.extents.x, b2_linearSlop), std::max(shape.extents.y, b2_linearSlop),
                         ToB2(shape.center), shape.angle * math::Deg2Rad);
            def.shape = &box;
        }
        // CreateFixture copies the shape, so the local circle and box may go out of scope
        // afterwards.
        rec.fixture = target->CreateFixture(&def);
        rec.body = target;
        // Stored without the lower size limit, just as ShapeIn gives it, so a very thin collider
        // compares equal next step and is not rebuilt.
        rec.shape = shape;
        MarkMassDirty(target);
    }

    void ApplyMassAndForces(Rigidbody2D& rb, BodyRec& rec) {
        b2Body& b = *rec.body;
        if (b.GetType() != b2_dynamicBody) return;
        // Mass comes before the impulses because Box2D divides by it at once: an impulse of 6 on
        // mass 2 adds 3 to the velocity.
        if (rec.massDirty || rec.appliedMass != rb.mass()) {
            SetMass(b, rb.mass());
            rec.appliedMass = rb.mass();
            rec.massDirty = false;
        }
        if (rb.force_ != Vector2{}) b.ApplyForceToCenter(ToB2(rb.force_), true);
        if (rb.impulse_ != Vector2{}) b.ApplyLinearImpulseToCenter(ToB2(rb.impulse_), true);
        if (rb.torque_ != 0.f) b.ApplyTorque(rb.torque_, true);
        if (rb.angularImpulse_ != 0.f) b.ApplyAngularImpulse(rb.angularImpulse_, true);
    }

    void ReadBack(Rigidbody2D& rb, BodyRec& rec) {
        // Emptied before the early returns below, so that a force or impulse also counts for one
        // step only on bodies that are static or disabled.
        rb.force_ = rb.impulse_ = {};
        rb.torque_ = rb.angularImpulse_ = 0;
        const b2Body& b = *rec.body;
        // Kinematic bodies go on from here: their velocity moves them, and the transform has to
        // follow.
        if (b.GetType() == b2_staticBody || !b.IsEnabled()) return;
        rb.velocity = FromB2(b.GetLinearVelocity());
        rb.angularVelocity = b.GetAngularVelocity() * math::Rad2Deg;
        const Pose now{FromB2(b.GetPosition()), b.GetAngle() * math::Rad2Deg};
        if (Near(now, rec.synced)) return;
        Transform& t = rb.transform();
        const Vector3 p = t.position();
        t.setPosition({now.position.x, now.position.y, p.z});
        if (!Near(now.angle, rec.synced.angle)) {
            Vector3 e = t.eulerAngles();
            e.z = now.angle;
            t.setEulerAngles(e);
        }
        // Remember what the transform reads back as, so the next step does
        // not mistake rounding for a move by game code.
        rec.synced = PoseOf(t);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vector2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::setGravity(Vector2 g) { impl_->world.SetGravity(ToB2(g)); }

void PhysicsWorld::Add(Rigidbody2D& body) {
    // Only a first registration reaches the vector, which keeps it free of duplicates. The Box2D
    // body is made at the next FixedStep.
    if (impl_->bodyRecs.try_emplace(&body).second) impl_->bodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    auto it = impl_->bodyRecs.find(&body);
    if (it == impl_->bodyRecs.end()) return;
    if (b2Body* b = it->second.body) {
        // Its fixtures go with it; the colliders find a new home next step.
        for (auto& [c, rec] : impl_->colliderRecs)
            if (rec.body == b) rec.fixture = nullptr, rec.body = nullptr;
        impl_->world.DestroyBody(b);
    }
    impl_->bodyRecs.erase(it);
    auto& v = impl_->bodies;
    v.erase(std::remove(v.begin(), v.end(), &body), v.end());
}

void PhysicsWorld::Add(Collider2D& collider) {
    if (impl_->colliderRecs.try_emplace(&collider).second) impl_->colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    auto it = impl_->colliderRecs.find(&collider);
    if (it == impl_->colliderRecs.end()) return;
    // The fixture goes first, while its body still exists, so that a rigid body it hung on gets
    // its mass set again.
    impl_->DropFixture(it->second);
    impl_->DropOwnBody(it->second);
    impl_->colliderRecs.erase(it);
    auto& v = impl_->colliders;
    v.erase(std::remove(v.begin(), v.end(), &collider), v.end());
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
    // Components leave in OnDisable/OnDestroy already; this catches anything
    // still registered for an object about to be freed.
    std::vector<Rigidbody2D*> bodies;
    // Remove changes the vector being searched, so the matches are gathered first.
    for (Rigidbody2D* b : impl_->bodies)
        if (&b->gameObject() == &object) bodies.push_back(b);
    for (Rigidbody2D* b : bodies) Remove(*b);
    std::vector<Collider2D*> colliders;
    for (Collider2D* c : impl_->colliders)
        if (&c->gameObject() == &object) colliders.push_back(c);
    for (Collider2D* c : colliders) Remove(*c);
}

void PhysicsWorld::FixedStep(World&, float dt) {
    Impl& s = *impl_;
    // Bodies come before colliders, since fixtures are placed relative to their body's pose, and
    // colliders before mass, which is scaled from the fixtures. These loops walk the live vectors,
    // so nothing called from them may add or remove a component here.
    for (Rigidbody2D* rb : s.bodies) s.SyncBody(*rb, s.bodyRecs[rb]);
    for (Collider2D* c : s.colliders) s.SyncCollider(*c, s.colliderRecs[c]);
    // Forces stay in the components for a later step, because ReadBack is not reached. Written
    // this way, the test also stops a NaN.
    if (!(dt > 0)) return;
    for (Rigidbody2D* rb : s.bodies) s.ApplyMassAndForces(*rb, s.bodyRecs[rb]);
    s.world.Step(dt, velocityIterations, positionIterations);
    for (Rigidbody2D* rb : s.bodies) s.ReadBack(*rb, s.bodyRecs[rb]);
}

std::vector<Collider2D*> PhysicsWorld::Overlapping(const std::function<bool(const Collider2D&)>& test, int layerMask) const {
    struct Hit {
        Collider2D* collider;
        float z;
    };
    std::vector<Hit> hits;
    for (Collider2D* c : impl_->colliders) {
        const int layer = c->gameObject().layer;
        // With mask 8, layer 3 passes, since 1 << 3 is 8. Layers outside 0 to 31 have no bit and
        // are found only with kAllLayers; testing the range first keeps the shift valid.
        if (layerMask != kAllLayers && (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer)))) continue;
        if (const Rigidbody2D* rb = c->attachedRigidbody(); rb && !rb->simulated) continue;
        if (test(*c)) hits.push_back({c, c->transform().position().z});
    }
    // A hit at z -1 comes first; of two at z 0, the one with creation order 9 goes before the one
    // with 5.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.z != b.z) return a.z < b.z;
        return a.collider->creationOrder() > b.collider->creationOrder();
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}

// Counts the static bodies of lone colliders too: after a step, one rigid body with a collider and
// one lone collider make 2.
int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }

bool PhysicsWorld::HasBody(const Rigidbody2D& body) const {
    auto it = impl_->bodyRecs.find(&body);
    return it != impl_->bodyRecs.end() && it->second.body;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

}  // namespace engine
