/*
 * Keeps the app's links and identifiers as scene data and offers them through one shared instance.
 */
#pragma once
// The app's links and identifiers, for the HUD's link buttons (scene data).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Runner {

class AppInfo : public Engine::Component {
public:
    static AppInfo* Instance() { return s_Instance.get(); }

    std::string appStoreId;
    std::string storeUrl;
    std::string homepageUrl;
    std::string twitterUrl;
    std::string facebookUrl;
    std::string supportEmail;

protected:
    void OnCreate() override {
        // A second living AppInfo does not take over, so its values are not the ones Instance()
        // gives.
        if (!s_Instance)
            s_Instance = Engine::Ref<AppInfo>(this);
    }
    void OnDestroy() override {
        // Destroying such a spare leaves the registered one in place.
        if (s_Instance.get() == this)
            s_Instance.Reset();
    }

private:
    static inline Engine::Ref<AppInfo> s_Instance;
};

} // namespace Runner
