/*
 * Declares two window classes that are driven by one status value. SetStatus is virtual, so a
 * caller holding a KVInvite pointer reaches the KVInviteV2 override without knowing which window
 * is open. The base keeps the section references and button handlers, while the derived window
 * adds its own sections and a chest routine. StopSequences is the hook between them: empty in the
 * base and overridden where there is a routine to stop.
 */
#pragma once
// The invite windows. KVInvite: share buttons, the sent confirmation and the
// coins for friends who played. KVInviteV2 (the friend-code titles) adds
// WhatsApp, the typed friend code with its answer, and the tier chests with
// their opening sequence. Both are opened through KVInviteManager.
#include <string>
#include <utility>
#include <vector>

#include "engagement/KVInviteStatus.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
// Forward declarations are enough here because the members below hold these types only through Ref
// or plain pointers. Code that uses their members has to include the full headers itself.
class Button;
class InputField;
class RawImage;
class Slider;
class Text;
namespace render {
struct Texture;
}
}  // namespace engine
class CurrencyCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;

class KVInvite : public MXRWindow {
public:
    using KVInviteStatus = ::KVInviteStatus;
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVInvite";
    static constexpr float kSentDelay = 1.0f;

    // Writing this field directly changes what Status() returns but runs no SetStatus override, so
    // change the status through SetStatus or SetStatusProperty.
    KVInviteStatus m_status = KVInviteStatus::INVITE;
    KVInviteStatus Status() const { return m_status; }
    void SetStatusProperty(KVInviteStatus status) { SetStatus(status); }

    engine::Ref<engine::GameObject> m_inviteSection;
    engine::Ref<engine::Button> m_emailBtn, m_textBtn, m_moreBtn;
    engine::Ref<engine::Text> m_eachRewordTxt;
    engine::Ref<engine::Text> m_text_info;
    double m_eachReward = 300;
    engine::Ref<engine::GameObject> m_sentSection;
    engine::Ref<engine::Button> m_sentOKBtn;
    engine::Ref<engine::Text> m_sentTextInfoTxt;
    engine::Ref<engine::GameObject> m_collectSection;
    engine::Ref<engine::Button> m_collectBtn;
    engine::Ref<engine::Text> m_collectCoinAmoutTxt;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;

    // ---- virtual operations, in slot order ----
    virtual void SetStatus(KVInviteStatus status);
    virtual void OnEmailButtonClicked();
    virtual void OnTextButtonClicked();
    virtual void OnMoreButtonClicked();
    virtual void OpenAndInitInviteSection();
    virtual void OpenAndInitSentInviteSection();
    virtual void OpenAndInitCollectSection();

    void OnSentOKButtonClicked();
    void Close();
    void OnCollectButtonClicked();
    void SetToSentStatus();

    static void Register();
    // The sections every invite window has, on its card; the window component
    // is already on `root`.
    static void BuildSections(engine::GameObject& card, KVInvite& window, bool withWhatsApp);

protected:
    // KVInviteV2 overrides Awake but not Start, OnDisable or OnDestroy, so those three base
    // versions also run for the derived window. A change to them affects both.
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void HideBaseSections();
    // Where the sequences of a derived window stop when the window hides.
    virtual void StopSequences() {}

private:
    std::vector<std::pair<engine::Button*, int>> wired_;
};

class KVInviteV2 : public KVInvite {
public:
    // Hides the base constant of the same name. Code inside KVInvite still sees the base path,
    // because a static constant is bound by class and not by the object's real type.
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVInviteV2";
    static constexpr float CHEST_SCALE_0 = 0.25f;
    static constexpr float CHEST_SCALE_DURATION = 1.0f;
    static constexpr float CHEST_SCALE_DELAY = 2.0f;

    engine::Ref<engine::Button> m_whatsAppBtn;
    engine::Ref<engine::Button> m_enterFriendCode;
    engine::Ref<engine::Text> m_textRewardChest;
    engine::Ref<engine::Slider> m_invitesProggression;
    engine::Ref<engine::GameObject> m_enterCodeSection;
    engine::Ref<engine::InputField> m_enterCodeInput;
    engine::Ref<engine::Button> m_enterCodeButton;
    engine::Vector3 m_inputOffset{0, 360, 0};
    engine::Vector3 enterCodePosition{0, 0, 0};
    engine::Ref<engine::GameObject> m_MessageSection;
    engine::Ref<engine::Text> m_MessageTitleText, m_ErrorTitleText, m_MessageSectionText;
    engine::Ref<engine::Button> m_MessageSectionButton;
    engine::Ref<engine::GameObject> m_MessageCloseButton;
    engine::Ref<engine::GameObject> chestGO, closedChest, openedChest;
    engine::Ref<CurrencyCollectAnimationInstantiator> chestCoinAnim;
    std::vector<engine::Ref<engine::RawImage>> chestImages;
    std::vector<std::string> bronzeChestTextures, silverChestTextures, goldChestTextures;
    std::vector<engine::Ref<engine::GameObject>> progressChestGO;
    std::vector<engine::Ref<engine::Text>> progressChestText;
    std::string InviteCode;

    void SetStatus(KVInviteStatus status) override;
    // Of the share handlers, this is the one the derived window replaces; the email and text
    // handlers stay those of the base.
    void OnMoreButtonClicked() override;
    void OpenAndInitInviteSection() override;

    // ShowInvite and OnEnterInviteCodeClick take no arguments, so they can serve as plain click
    // handlers, and both go through SetStatus like any other change of section.
    void ShowInvite() { SetStatus(KVInviteStatus::INVITE); }
    void OnEnterInviteCodeClick() { SetStatus(KVInviteStatus::ENTER); }
    void OpenAndInitEnterSection();
    void OnCodeValueInputChanged(const std::string& value);
    void OnCodeInputEndEdit(const std::string& value);
    void UpdateInputPos();
    void OnEnterCodeButtonClicked();
    void OnEnterCodeResponse(const std::string& answer);
    void OnWhatsAppClick();
    // The chest sequence is running.
    bool ChestSequenceRunning() const { return chestRunning_; }

    // Static, so it hides KVInvite::Register instead of overriding it. Each window has to be
    // registered by naming its own class.
    static void Register();

protected:
    void Awake() override;
    void Update() override;
    void StopSequences() override;

private:
    engine::Routine ChestSequence();
    engine::RoutineHandle chestRoutine_;
    // Read from outside through ChestSequenceRunning(), which reports this flag and does not look
    // at the routine handle.
    bool chestRunning_ = false;
    bool chestPending_ = false;
};
