#pragma once
// A tree, hill or bush of the level map that workers harvest: a worker works at it for a
// while, it then yields a batch of collectible resource items, shows the next stage of its
// look, and after a set number of yields it is empty; it may grow back after a time.
//
// The producer's own state and the law of its work, yield, emptying and growing back live
// here; its look is its own scene, whose main object changes picture stage by stage. The whole
// cycle runs against the level's roles; without a scene it runs all the same, unseen.
#include "framework/math/IntRect.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/timing/CValueOscillator.h"
#include "game/foundation/tuning/CResourceProducerSettings.h"
#include "game/world/CDrawableDummy.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/interaction/CInteractionObj.h"
#include <memory>
#include <string>
#include <vector>

class CLevelContext;
namespace Ruba {
class CBaseBoard;
class CDrawableObject;
class ImageFont;
} // namespace Ruba

class CResourceProducer : public CInteractionObj, public CDrawableDummy {
public:
    enum State { kReady = 0, kWorked = 1, kEmpty = 2 };

    // kind: the level object's name; settings: its entry in the tuning (a kind without one
    // is given the defaults). The level outlives the producer.
    CResourceProducer(const CLevelContext& level, const std::string& kind, float x, float y,
                      const CResourceProducerSettings& settings);
    ~CResourceProducer() override;
    // The same with the tuning's entry for the kind (the defaults when it has none).
    CResourceProducer(const CLevelContext& level, const std::string& kind, float x, float y);
    // The producer that stands for a scene object of the level: its kind is the object's name,
    // its position the object's centre, and the object takes hits only while the producer is
    // active. The object is borrowed: the level's scene owns it and outlives the producer.
    CResourceProducer(const CLevelContext& level, Ruba::CDrawableObject& levelObject);

    bool CanAcceptOrder(bool checkPrice, bool acceptIdle, bool showShortage) override;
    // One frame of the worker's work; a released worker is frightened by the fright source.
    bool DoWork(CPerson& person) override;
    std::string GetInteractionName() override;
    // A producer is worked for nothing: there is never anything to take.
    bool PayForAction(int /*action*/) override { return true; }
    void RefundAction(int /*action*/) override {}
    void DrawQueueIcon(Ruba::Graphics& graphics) override;
    void RequestRelease(bool release) override;
    bool IsUnbuilt() override { return false; }
    CInteractionObjKind GetObjectKind() override;
    // An inactive producer's scene object no longer takes hits, so nothing picks it.
    void SetActive(bool active) override;
    bool IsActive() const { return active_; }
    int GetCursorType() override;
    bool CanBeRobberTarget(bool ignoreIdle) override;
    // The way point nearest one of the scene's path objects (within 250) gives the use way
    // point, that object's centre the work point; a scene without path objects binds the way
    // point nearest the producer (within 150).
    void BindWayPoints() override;

    void Draw(Ruba::Graphics& graphics) override;
    float GetSortY() override { return sortY_; }

    // One update step (0.01 s) of hover, panels, progress and growing back.
    void Update();
    // A worker was sent: the order feedback panel shows.
    void ShowOrderFeedback() { feedbackActive_ = true; }
    // Pulses three times when not empty and yielding the resource; a request while it pulses
    // renews the count and goes on from where the pulse stands.
    void PulseIfKind(const std::string& resourceName);
    bool IsEmpty() const { return state_ == kEmpty; }

    // The state and the yields since it was last full, for the level's digest.
    State GetState() const { return state_; }
    int GetYields() const { return yields_; }

    // The property words of the level object ("spawn_resource_unical_shift X Y",
    // "marker NAME"); the words used are consumed, others ignored.
    void ReadPropertyWords(const std::string& text);

    // Loads the producer's own scene, data/resource_producers/<kind>/back.xml, placed at the
    // level object's top-left corner. The snow object stands still and stays only in winter
    // (seasonSuffix "_winter"); the queue_marker, info_panel_pos and y_sort_pos anchors are
    // taken out of the scene and leave their points (a missing one keeps the default).
    void LoadLayout(const CVector2& topLeft, const std::string& seasonSuffix);
    Ruba::CBaseBoard* GetLayout() override { return layout_.get(); }
    // The layout's alpha is set to 0 and rises to 1 after the delay.
    void FadeInLayout(float delay) override;
    // On a worker's particle frame event: the winter snow starts falling off (and is forgotten),
    // and every emitter object of the scene spawns its emitter on the board at its own place.
    void SpawnLayoutEmitters(CSceneBoard* board, float x, float y) override;
    // The progress bar at the worker point: the work done while worked, else full while it
    // fades out.
    void DrawProgressBar(Ruba::Graphics& graphics);
    // The order feedback while its alpha is above 0: the name, and one worker sent.
    void DrawInfoPanel(Ruba::Graphics& graphics);
    // While the hover alpha is above 0: the name, the worker it takes, the amount one yield
    // brings and the amount still to come, with the resource's icon.
    void DrawYieldPanel(Ruba::Graphics& graphics);
    // Developer overlays in the current colour: a short line across the depth key under the
    // position, and the scene's rectangle filled.
    void DrawSortPosition(Ruba::Graphics& graphics);
    void DrawLayoutBounds(Ruba::Graphics& graphics);
    // The scene's rectangle; empty without a scene.
    IntRect GetLayoutRect() const;
    // False when inactive or without a scene, else the scene's hit test.
    bool HitTest(int x, int y) const;

private:
    // What one work frame came to.
    enum class WorkResult { kGoesOn, kYielded, kReleased, kLevelCompleted, kNothingLeft };
    // The work law with the worker's progress-panel point: the part of DoWork that needs no
    // person.
    WorkResult WorkFrame(const CVector2& workerPoint);
    // The amount one yield brings (items x amount each).
    int GetAmountPerYield() const;
    // The amount still to come before the producer is empty.
    int GetAmountLeft() const;
    // 1 - work left / interaction time while worked; full while the bar fades out.
    float GetProgressFraction() const;
    // Where a panel of that inner width and row count goes: centred over the info panel
    // anchor (or 100 px above the position without one), kept on the screen.
    CVector2 PanelPosition(int width, int rows) const;
    // The items one yield drops: the tuning's batch count, at most 100.
    int GetBatchCount() const;
    // The highlight alpha the scene's objects are drawn with (pulse plus hover), 0 to 255.
    float GetHighlightAlpha() const;
    void SpawnBatch();
    void ShowHitStage();
    void ShowEmptied();
    void GrowBack();
    // The scene's main object (named after the kind); null without one.
    Ruba::CDrawableObject* MainObject() const;
    // Whether an image of the name lies in the object's image folder.
    bool ImageBesideExists(const Ruba::CDrawableObject& object, const std::string& name) const;

    const CLevelContext* level_;
    CResourceProducerSettings settings_;
    const CKindTraits* traits_; // of the kind, looked up once
    // The level's scene object it stands for; null for a producer made without one.
    Ruba::CDrawableObject* levelObject_ = nullptr;
    bool active_ = true;
    State state_ = kReady;
    int yields_ = 0;
    float sortY_ = 0.0f;
    bool releaseRequested_ = false;
    float workLeft_ = 0.0f;
    CVector2 workerPoint_;
    float regrowTimer_ = 0.0f;
    float hoverHighlight_ = 0.0f;
    float hoverPanelAlpha_ = 0.0f;
    float feedbackPanelAlpha_ = 0.0f;
    float feedbackTimer_ = 0.0f;
    bool feedbackActive_ = false;
    float progressAlpha_ = 0.0f;
    CValueOscillator pulse_;
    std::unique_ptr<Ruba::CBaseBoard> layout_;
    // Borrowed from the layout, which owns it; null once removed.
    Ruba::CDrawableObject* snow_ = nullptr;
    CVector2 layoutOffset_;
    // The centres of the scene's path objects, on the map, in scene order.
    std::vector<CVector2> pathCentres_;
    CVector2 queueIconPoint_;
    CVector2 infoPanelPoint_;         // (0, 0) when the scene has no info_panel_pos anchor
    Ruba::ImageFont* font_ = nullptr; // not owned: one of the application's fonts
};
