/*
 * Fills the panel of the player's club from the league data and places the clubs of its tier along
 * a track. Start subscribes and draws once; later showings and notifications draw again. UpdateUI
 * writes the texts and sizes the two zones, while CheckRaceTrackUpdate chooses between the track
 * and the rollover notice and moves the racers. Zones and racers both go through
 * CalculateRaceTrackBounds, which maps points to a share of the track from 0 to 1, so they stay on
 * one scale.
 */
#include "social/leagues/LeaguesUI_MyClubDetails.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/Ordinal.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/KVClubMultiplierPopup.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIClubRacerItem.h"
#include "social/leagues/LeaguesUIClubWidgets.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "store/subscriptions/KVSubscriptionManager.h"

namespace MXR::Social::Leagues {

namespace {

LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// Uses the economy's integer format when there is one. The fallback groups thousands, so 1234567
// reads 1,234,567.
std::string WholeNumber(const engine::Decimal& value) {
    GameEcon* econ = App::getGameEcon();
    return value.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

// Start and OnDestroy both walk this list, and Register must bind a handler for each type in it.
constexpr LeaguesNotifyType kObserved[] = {LeaguesNotifyType::OnMyGuildUpdate, LeaguesNotifyType::OnMyProfileUpdate,
                                           LeaguesNotifyType::OnGuildListUpdate};

bool TicketActive() {
    KVSubscriptionManager* subs = KVSubscriptionManager::Instance();
    return subs && subs->hasAnySubscription();
}

}  // namespace

void LeaguesUI_MyClubDetails::Start() {
    // observing_ stops a second subscription, tells OnDestroy whether there is one to remove, and
    // lets OnEnable know that Start has run.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter(); center && !observing_) {
        for (LeaguesNotifyType type : kObserved) center->AddObserver(this, LeaguesNotifyName(type));
        observing_ = true;
    }
    engine::Ref<LeaguesUI_MyClubDetails> self(this);
    if (increaseMultiplierButton)
        increaseMultiplierButton->onClick().AddListener([self] {
            // The button may still hold this listener after the panel is destroyed, so the Ref is
            // tested before the call.
            if (self) self->OnIncreaseMultiplierButtonClicked();
        });
    UpdateUI();
    CheckRaceTrackUpdate();
}

void LeaguesUI_MyClubDetails::OnEnable() {
    // The first showing happens before Start wires the panel; Start refreshes it then.
    if (!observing_) return;
    UpdateUI();
    CheckRaceTrackUpdate();
}

void LeaguesUI_MyClubDetails::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        for (LeaguesNotifyType type : kObserved) center->RemoveObserver(this, LeaguesNotifyName(type));
    observing_ = false;
}

void LeaguesUI_MyClubDetails::OnMyGuildUpdate(const Notification&) {
    UpdateUI();
    CheckRaceTrackUpdate();
}

void LeaguesUI_MyClubDetails::OnMyProfileUpdate(const Notification&) {
    UpdateUI();
    CheckRaceTrackUpdate();
}

// Only the track is redrawn here; the texts and zone widths keep their values until the next
// UpdateUI.
void LeaguesUI_MyClubDetails::OnGuildListUpdate(const Notification&) { CheckRaceTrackUpdate(); }

void LeaguesUI_MyClubDetails::OnIncreaseMultiplierButtonClicked() {
    MetaGameBehavior::Current().ShowUGUIMonolith<KVClubMultiplierPopup>(false);
}

void LeaguesUI_MyClubDetails::UpdateUI() {
    LeaguesDataController* data = Data();
    // Set up before the club check, so the player's own data is refreshed even without a club. The
    // other texts then keep what they last showed.
    if (data && myExtraData) myExtraData->Setup(data->MyProfile());
    Guild* club = data ? data->MyGuild() : nullptr;
    if (!club) return;
    const engine::Decimal points = club->LeaguePoints;
    const engine::Decimal multiplier = club->LeaguePointsMultiplier;
    // The product is rounded down before the bonus is taken from it, so the three numbers shown
    // add up: 101 points at 1.5 give 151.5, a total of 151 and a bonus of +50.
    const engine::Decimal total = engine::Decimal::Floor(points * multiplier);
    if (leaguePointsText) leaguePointsText->SetText(WholeNumber(points));
    if (leaguePointsBonusText) leaguePointsBonusText->SetText("+" + WholeNumber(total - points));
    if (leaguePointsTotalText) leaguePointsTotalText->SetText(WholeNumber(total));
    if (leaguePointsMultiplierText) leaguePointsMultiplierText->SetText("x " + multiplier.ToString());
    if (tierDisplay) tierDisplay->UpdateTierUI(club->tier);
    if (clubRankText)
        clubRankText->SetText(engine::Format("{0} - {1}<size=45>{2}</size>",
                                             Localization::Localize("club_rank_upper", "CLUB RANK"),
                                             WholeNumber(engine::Decimal(club->rank)), Ordinal::AddOrdinal(club->rank)));
    if (myRankText) {
        // data needs no check from here on, because a club could only have come from it.
        const int mine = club->GetRankInGuildById(data->MyId);
        myRankText->SetText(engine::Format("<size=28>{0}{1}</size>\n{2}", WholeNumber(engine::Decimal(mine)),
                                           Ordinal::AddOrdinal(mine),
                                           Localization::Localize("position_in_club", "IN CLUB")));
    }
    if (mySeasonPoints) {
        const engine::Decimal mine = data->MyProfile().leaguePoints;
        std::string shown = WholeNumber(mine);
        const auto game = App::Game();
        const bool doubled = game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark;
        // TicketActive is true only when the subscription manager exists, which is what allows the
        // unchecked Instance() call below. The multiplier is only added to the text, as in "1,200
        // x2"; the points themselves are not multiplied.
        if (doubled && mine > engine::Decimal::Zero && TicketActive())
            shown = engine::Format("{0} x{1}", shown, KVSubscriptionManager::Instance()->pointMultiplier());
        // The format may come from a translation, which has to keep the shown value between the
        // opening and closing color tags.
        mySeasonPoints->SetText(engine::Format(Localization::Localize("my_season_league_pts_format", "{0}{1}{2}"),
                                               "<color=#FFFFFFFF>", shown, "</color>"));
    }

    // The zones, from the tier's standings by rank.
    std::vector<std::shared_ptr<Guild>> tierClubs = data->GuildsInMyTier();
    // Sorts a local copy, so the order that CalculateRaceTrackBounds and RaceTrackRoutine read
    // from the data is unaffected.
    std::stable_sort(tierClubs.begin(), tierClubs.end(),
                     [](const auto& a, const auto& b) { return a->rank < b->rank; });
    const float trackWidth = raceTrack ? raceTrack->sizeDelta().x : 0.0f;
    // The zone starts at the second-ranked club and runs to the track's top end. It needs at least
    // 3 clubs, is hidden in tier 1, and also while that club has no points.
    if (greenZone) {
        const bool show = tierClubs.size() >= 3 && club->tier != 1 &&
                          tierClubs[1]->LeaguePointsFinal() != engine::Decimal::Zero;
        greenZone->gameObject().SetActive(show);
        if (show) {
            const float bound = CalculateRaceTrackBounds(tierClubs[1]->LeaguePointsFinal());
            // On a track 600 wide with the second club at 0.75, the zone is 0.25 * 600 - 5 = 145
            // wide. The height is kept.
            greenZone->SetSizeDelta({(1 - bound) * trackWidth - greenZoneFudge, greenZone->sizeDelta().y});
        }
    }
    // The zone runs from the track's low end to the club ranked twelfth, index 11, hence the
    // minimum of 12 clubs. It is hidden in tier 15.
    if (redZone) {
        const bool show = tierClubs.size() >= 12 && club->tier != 15 &&
                          tierClubs[11]->LeaguePointsFinal() != engine::Decimal::Zero;
        redZone->gameObject().SetActive(show);
        if (show) {
            const float bound = CalculateRaceTrackBounds(tierClubs[11]->LeaguePointsFinal());
            // The fudge is negative by default, so subtracting it widens the zone: a bound of 0.25
            // on a width of 600 gives 150 + 5 = 155.
            redZone->SetSizeDelta({bound * trackWidth - redZoneFudge, redZone->sizeDelta().y});
        }
    }
}

// The track and the rollover notice are never both switched on. During a rollover the racers are
// not moved; the first call after it places them again. Without a manager the season counts as
// running.
void LeaguesUI_MyClubDetails::CheckRaceTrackUpdate() {
    LeaguesManager* manager = LeaguesManager::Instance();
    const bool rollover = manager && manager->IsInSeasonRollover;
    if (seasonRolloverInfo) seasonRolloverInfo->SetActive(rollover);
    if (raceTrack) raceTrack->gameObject().SetActive(!rollover);
    if (!rollover) RaceTrackRoutine();
}

float LeaguesUI_MyClubDetails::LocalX(const engine::GameObject& racer) const {
    auto* rect = racer.GetComponent<engine::RectTransform>();
    if (!rect || !raceTrack) return 0;
    const engine::Rect track = raceTrack->rect();
    // Adds the anchor's place in the track's rect to the offset from it. For a rect starting at
    // -300 and 600 wide, an anchor at 0 and an offset of 150 give -150.
    return track.x + rect->anchorMin().x * track.width + rect->anchoredPosition().x;
}

void LeaguesUI_MyClubDetails::RaceTrackRoutine() {
    if (!raceTrack) return;
    // The racers are created once and reused by later calls. If the first one cannot be created
    // the list stays empty, so the next call tries again.
    if (clubRacerList.empty()) {
        for (int i = 0; i < MAX_CLUBS; ++i) {
            engine::GameObject* racer = engine::Templates::Instantiate(clubRacer, &raceTrack->transform());
            if (!racer) break;
            racer->SetName("Racer" + std::to_string(i + 1));
            racer->SetLayer(raceTrack->gameObject().layer());
            // Measured from the track's left end, standing on the track.
            if (auto* rect = racer->GetComponent<engine::RectTransform>()) {
                // Anchoring to the top left corner with the pivot at the racer's bottom centre
                // makes the anchored x the distance from the track's left end to the racer's
                // middle, which is what GetPosInTrack returns.
                rect->SetAnchors({0, 1}, {0, 1});
                rect->SetPivot({0.5f, 0});
                rect->SetAnchoredPosition({0, 0});
            }
            clubRacerList.emplace_back(racer);
        }
    }
    LeaguesDataController* data = Data();
    if (!data || !data->MyGuild()) return;
    const std::vector<std::shared_ptr<Guild>> clubs = data->GuildsInMyTier();
    const int mine = data->MyGuildServerId();
    // Stops at the shorter list, so clubs beyond the number of racers are not drawn. The place
    // passed to the racer is the club's position in the data's list, starting at 1.
    for (size_t i = 0; i < clubRacerList.size() && i < clubs.size(); ++i) {
        engine::GameObject* racer = clubRacerList[i].get();
        if (!racer) continue;
        if (auto* item = racer->GetComponent<LeaguesUIClubRacerItem>())
            item->SetupUI(clubs[i]->AvatarId, clubs[i]->ServerId == mine, static_cast<int>(i) + 1);
        if (auto* rect = racer->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(GetPosInTrack(clubs[i]->LeaguePointsFinal()));
    }
    // All positions have to be set before this pass, since it compares them. last holds the x of
    // the latest racer left visible, not of the one just before: at 100, 97 and 95 the second
    // hides, being 3 away, and the third shows, being 5 away from the first.
    float last = -1;
    for (size_t i = 0; i < clubRacerList.size(); ++i) {
        engine::GameObject* racer = clubRacerList[i].get();
        if (!racer) continue;
        // A smaller tier leaves racers over; they are hidden because they may still show a club
        // from an earlier call.
        if (i >= clubs.size()) {
            racer->SetActive(false);
            continue;
        }
        const float x = LocalX(*racer);
        if (!RacersOverlapping(x, last)) {
            racer->SetActive(true);
            last = x;
        } else {
            racer->SetActive(false);
        }
    }
}

bool LeaguesUI_MyClubDetails::RacersOverlapping(float xA, float xB) { return std::fabs(xA - xB) < kOverlapDistance; }

engine::Vector2 LeaguesUI_MyClubDetails::GetPosInTrack(const engine::Decimal& points) const {
    const float width = raceTrack ? raceTrack->rect().width : 0.0f;
    return {width * CalculateRaceTrackBounds(points), 0};
}

// Takes the first club in the data's list as the top of the scale and the last as the bottom, so
// that list has to run from most to fewest points. With 1000 at the top and 200 at the bottom, 600
// points give 400 / 800 = 0.5.
float LeaguesUI_MyClubDetails::CalculateRaceTrackBounds(const engine::Decimal& points) const {
    LeaguesDataController* data = Data();
    if (!data) return 0;
    const std::vector<std::shared_ptr<Guild>> clubs = data->GuildsInMyTier();
    if (clubs.empty()) return 0;
    const float top = clubs.front()->LeaguePointsFinal().ToFloat();
    if (top == 0) return 0;
    const float bottom = clubs.back()->LeaguePointsFinal().ToFloat();
    // Equal ends, as with a single club, would divide by zero, so everyone stands at the start.
    if (bottom == top) return 0;
    const float v = (points.ToFloat() - bottom) / (top - bottom);
    // Points outside the range are held at the ends of the track: with the same 200 to 1000, 1200
    // points would give 1.25 and become 1.
    return v < 0 ? 0 : std::min(v, 1.0f);
}

void LeaguesUI_MyClubDetails::Register() {
    using W = LeaguesUI_MyClubDetails;
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate), &W::OnMyGuildUpdate);
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnMyProfileUpdate),
                                           &W::OnMyProfileUpdate);
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnGuildListUpdate),
                                           &W::OnGuildListUpdate);
}

}  // namespace MXR::Social::Leagues
