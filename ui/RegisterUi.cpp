/*
 * Ties type names, given as text, to C++ classes in the engine's type registry and lets classes
 * that build their own templates or windows register those themselves. RegisterUi is the entry
 * point: it goes through sound and themes, then messages, buttons, windows and tooltips, and ends
 * with the decorative widgets.
 */
#include "ui/RegisterUi.h"

#include "engine/object/TypeRegistry.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVButtonSound.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSFXController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/RegisterCurrency.h"
#include "ui/themes/HBHotSwappedSprite.h"
#include "ui/themes/ZBLHotSwappedSprite.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/QueuedResourceDownloader.h"
#include "ui/themes/ThemedText.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/themes/UIParasite.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/DynamicToolTipButton.h"
#include "ui/widgets/ftux/FTUXFeatureWindow.h"
#include "ui/widgets/ftux/FtuxTooltip.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/widgets/lobby/LobbyUnlockables.h"
#include "ui/widgets/GradientButton.h"
#include "ui/widgets/KVConnectionlessPopupButton.h"
#include "ui/widgets/MultiGraphicButton.h"
#include "ui/widgets/SetPreferredHeight.h"
#include "ui/widgets/UGUIDimensionChangeDetector.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/UGUIPageDisplay.h"
#include "ui/widgets/ExtraWordsAnimationControl.h"
#include "ui/widgets/HintReminderAnimation.h"
#include "ui/widgets/KVButtonDelayShow.h"
#include "ui/widgets/LanguageSelectToggle.h"
#include "ui/widgets/LetterTile.h"
#include "ui/widgets/SyncShakeExtraWords.h"
#include "ui/widgets/UGUIPurchasePointButtonTracker.h"
#include "ui/widgets/effects/BasicRay.h"
#include "ui/widgets/effects/LineDrawerParticles.h"
#include "ui/widgets/effects/LoopSpriteShineMat.h"
#include "ui/widgets/effects/ParticleAttraction.h"
#include "ui/widgets/effects/ParticleEmissionController.h"
#include "ui/widgets/effects/ParticlePositionToPoint.h"
#include "ui/widgets/effects/RendererMatchCanvasAlpha.h"
#include "ui/widgets/effects/SetDirty.h"
#include "ui/widgets/effects/UIGradientSpinner.h"
#include "ui/widgets/effects/UIRadialRays.h"
#include "ui/windows/KVGameSceneFlyoutProxy.h"
#include "ui/windows/KVGameplayMessage.h"
#include "ui/windows/KVMessageFlyout.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/LevelCompletePopup.h"
#include "ui/windows/MXRWindow.h"
#include "ui/windows/MXRWindowSetting.h"
#include "ui/windows/RegisterWindows.h"

void RegisterUi() {
    // The compiler checks the template argument but not the string, so a renamed class needs both
    // changed. Throughout this file the string repeats the class name exactly.
    engine::TypeRegistry::Register<MXRWindow>("MXRWindow");
    engine::TypeRegistry::Register<MXRWindowSetting>("MXRWindowSetting");
    engine::TypeRegistry::Register<KVAudioController>("KVAudioController");
    engine::TypeRegistry::Register<KVSoundController>("KVSoundController");
    engine::TypeRegistry::Register<KVMusicController>("KVMusicController");
    engine::TypeRegistry::Register<KVSFXController>("KVSFXController");
    engine::TypeRegistry::Register<KVButtonSound>("KVButtonSound");
    engine::TypeRegistry::Register<ThemesHandler>("ThemesHandler");
    engine::TypeRegistry::Register<ThemedText>("ThemedText");
    engine::TypeRegistry::Register<UIParasite>("UIParasite");
    engine::TypeRegistry::Register<HBHotSwapperManager>("HBHotSwapperManager");
    engine::TypeRegistry::Register<HBHotSwappedSprite>("HBHotSwappedSprite");
    // No header of this name is included above, so the class has to be declared by one of the
    // other headers. Removing an include that looks unrelated can therefore break this line.
    engine::TypeRegistry::Register<HVSHBHotSwappedSprite>("HVSHBHotSwappedSprite");
    engine::TypeRegistry::Register<ZBLHotSwappedSprite>("ZBLHotSwappedSprite");
    engine::TypeRegistry::Register<QueuedResourceDownloader>("QueuedResourceDownloader");
    // KVSFXController appears twice in this function: its type name above, and here its effect
    // templates, one for each pair of title and effect type.
    KVSFXController::RegisterTemplates();
    // From here to UGUIPageDisplay the classes register through a static function of their own, so
    // a change to what they register belongs in the class and not in this list.
    KVMessagePopup::Register();
    KVMessageFlyout::Register();
    KVGameplayMessage::Register();
    KVGameSceneFlyoutProxy::Register();
    LevelCompletePopup::Register();
    UGUIPageDisplay::Register();
    engine::TypeRegistry::Register<MultiGraphicButton>("MultiGraphicButton");
    engine::TypeRegistry::Register<GradientButton>("GradientButton");
    engine::TypeRegistry::Register<UGUINetworkedButton>("UGUINetworkedButton");
    // This button and the gradient one below have no header of their own name in the include list
    // either; their declarations come in through another header.
    engine::TypeRegistry::Register<UGUINetworkedButtonMultiGraphic>("UGUINetworkedButtonMultiGraphic");
    engine::TypeRegistry::Register<UGUINetworkedGradientButton>("UGUINetworkedGradientButton");
    engine::TypeRegistry::Register<UGUIDimensionChangeDetector>("UGUIDimensionChangeDetector");
    engine::TypeRegistry::Register<SetPreferredHeight>("SetPreferredHeight");
    engine::TypeRegistry::Register<KVConnectionlessPopupButton>("KVConnectionlessPopupButton");
    // The type name and the templates of this button are separate registrations, and the line
    // above covers only the name.
    KVConnectionlessPopupButton::RegisterTemplates();
    // Windows and currency each have a registration function in their own folder. A new window or
    // currency type can be added there without touching this function.
    RegisterWindows();
    RegisterCurrency();
    // This class and the next three are registered by template only; this function adds no type
    // name for them itself.
    GameMaskOverlay::RegisterTemplate();
    FTUXFeatureWindow::RegisterTemplate();
    FtuxTooltip::RegisterTemplate();
    DynamicToolTip::RegisterTemplate();
    // The button's type name is registered here, while the tooltip's own template comes from the
    // line above.
    engine::TypeRegistry::Register<DynamicToolTipButton>("DynamicToolTipButton");
    LobbyUnlockables::Register();
    // Called from here so that start-up code needs just RegisterUi. Calling both functions would
    // register these names twice.
    RegisterDecorativeWidgets();
}

// Holds plain name registrations only, with no templates, so a widget that also needs a template
// must get it elsewhere.
void RegisterDecorativeWidgets() {
    using engine::TypeRegistry;
    TypeRegistry::Register<BasicRay>("BasicRay");
    TypeRegistry::Register<UIRadialRays>("UIRadialRays");
    TypeRegistry::Register<SetDirty>("SetDirty");
    TypeRegistry::Register<UIGradientSpinner>("UIGradientSpinner");
    TypeRegistry::Register<LoopSpriteShineMat>("LoopSpriteShineMat");
    TypeRegistry::Register<RendererMatchCanvasAlpha>("RendererMatchCanvasAlpha");
    TypeRegistry::Register<ParticleAttraction>("ParticleAttraction");
    TypeRegistry::Register<ParticlePositionToPoint>("ParticlePositionToPoint");
    TypeRegistry::Register<ParticleEmissionController>("ParticleEmissionController");
    TypeRegistry::Register<LineDrawerParticles>("LineDrawerParticles");
    // From here on the entries are ordinary widgets rather than rays and particle helpers:
    // reminders, delayed buttons, tiles and toggles.
    TypeRegistry::Register<HintReminderAnimation>("HintReminderAnimation");
    TypeRegistry::Register<KVButtonDelayShow>("KVButtonDelayShow");
    TypeRegistry::Register<ExtraWordsAnimationControl>("ExtraWordsAnimationControl");
    TypeRegistry::Register<SyncShakeExtraWords>("SyncShakeExtraWords");
    TypeRegistry::Register<LetterTile>("LetterTile");
    TypeRegistry::Register<LanguageSelectToggle>("LanguageSelectToggle");
    TypeRegistry::Register<UGUIPurchasePointButtonTracker>("UGUIPurchasePointButtonTracker");
}
