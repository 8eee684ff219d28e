#pragma once

#include "engine/Forward.h"
#include "game/books/InformationRules.h"
#include "game/books/WebPageLayer.h"

#include <memory>
#include <optional>

// The information page in the host's web view. The page is told which of the advertised apps
// are installed; the list of apps comes from the API host, or from the packaged copy when the
// download fails or does not parse. Its play and download buttons bring two fairies.
class InformationLayer : public WebPageLayer {
public:
    // The list is a few entries: anything much larger is not it.
    static constexpr std::size_t kMaxListBytes = 64 * 1024;
    static constexpr const char* kRequestTag = "information_app_data";
    static constexpr const char* kViewName = "InformationLayer";

    static pk::Scene* scene();
    static InformationLayer* create();
    bool init() override;

    void getInformationData();
    void getInformationDataCompleted(const pk::HttpResponse& response);
    void createInformationView();
    void showFaily(int id);

    void playButtonAction() override;
    void downLoadButtonAction() override;

    // The list the page was built from; nothing before it arrived or when none could be read.
    const std::optional<InformationRules::AppList>& appList() const { return m_appList; }

protected:
    friend class ScreenFactory;
    InformationLayer() = default;
    ~InformationLayer() override;

private:
    static std::optional<InformationRules::AppList> packagedAppList();

    std::optional<InformationRules::AppList> m_appList;
    // The download's answer is dropped once the screen is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
