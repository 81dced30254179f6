#pragma once
// A fresh set of platform services for one test: a data folder of its own,
// no platform until the test gives one, an empty log, no quit request and a
// world to step. Browsers are never started; opened links are only recorded.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/IPlatform.h"
#include "services/ServiceState.h"
#include "services/SdkProxyController.h"
#include "services/VelmoraClientFactory.h"

class ServicesTest : public ::testing::Test {
protected:
    // Steps: 5 frames are less than the SDK results' 0.1 s delivery delay, 7 are more.
    static constexpr int kBeforeDelivery = 5;
    static constexpr int kAfterDelivery = 7;

    ServicesTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bl-services-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        data_ = pattern;
        engine::Application::SetPersistentDataPath(data_);
        engine::Application::SetUrlOpeningEnabled(false);
        engine::Application::ResetQuit();
        engine::PreferenceStore::Reload();
        Velmora::ServiceState::Reset();
        engine::Log::Clear();
        world_ = std::make_unique<engine::World>();
    }
    ~ServicesTest() override {
        world_.reset();
        Velmora::ServiceState::Reset();
        engine::Application::ResetQuit();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    engine::World& world() { return *world_; }
    const std::filesystem::path& data() const { return data_; }
    void WriteData(const std::string& name, const std::string& text) const {
        std::ofstream(data_ / name, std::ios::binary) << text;
    }

    void UsePlatform(std::shared_ptr<Velmora::Common::IPlatform> platform) {
        Velmora::VelmoraClientFactory::SetPlatform(std::move(platform));
    }

    // A controller on its own object, started by one step.
    Velmora::Utils::SdkProxyController& StartController() {
        auto& c = world().CreateObject("SdkProxyController").AddComponent<Velmora::Utils::SdkProxyController>();
        world().Step();
        return c;
    }
    template <class T>
    T& AddOnObject(const std::string& name) {
        return world().CreateObject(name).AddComponent<T>();
    }

    // Whole steps of 1/60 s covering that much time.
    void StepSeconds(double seconds) { world().Steps(static_cast<int>(std::ceil(seconds * 60 - 1e-9))); }

private:
    std::filesystem::path data_;
    std::unique_ptr<engine::World> world_;
};
