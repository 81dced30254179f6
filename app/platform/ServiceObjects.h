#pragma once

namespace engine {
class World;
}

// The platform's long-lived components (the SDK controller, the remote
// configuration, the ads controller, the promotion library) on one object
// kept across scene loads. Every scene asks for them when it is built; the
// first ask makes them, later ones find them there.
class ServiceObjects {
public:
    static constexpr const char* OBJECT_NAME = "Services";
    static void Ensure(engine::World& world);
};
