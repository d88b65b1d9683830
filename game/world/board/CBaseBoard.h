#pragma once
// The base of every board of the game: a full-screen widget that owns an ordered list of scene
// objects read from the board's XML file, draws them layer by layer, picks the object under
// the pointer, and runs what every board shares: the board's own fade, the dialog dim, a
// delayed board request, delayed sounds, a camera animation, background music, the board
// sounds, weather and spawned particle emitters, the loading screen, and the first half of a
// board switch (the fade-out and the hand-over to the application).
//
// Used bare (kind 0, never attached to the widget manager) it is a layout: a container of
// scene objects that a building or producer loads from its own file and draws as part of
// itself.
//
// Expected of a derived board: construct with load true, LoadObjects, its own set-up,
// Sounds().LoadListed() and Music().AdoptCurrent(); every update its own rules and then
// CBaseBoard::Update; every draw its own passes around CBaseBoard::Draw.
//
// Determinism: every timer, delay and fade is a float stepped by the fixed update step and
// compared as it is kept, random numbers come from the recorded generator, music asks the application's
// stream bookkeeping (the same with or without a sound device), and nothing here reads the
// clock, the frame rate or emitter time into the game state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/math/IntRect.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/world/board/CBoardEmitters.h"
#include "game/world/board/CBoardLoading.h"
#include "game/world/board/CBoardMusic.h"
#include "game/world/board/CBoardSounds.h"
#include "game/world/board/CBoardUnderDialog.h"
#include "game/world/board/CBoardWeather.h"
#include "game/world/objects/CSceneBoard.h"

class CAnimation;
class CBoardSound;
class CDigestHasher;
class CXmlNode;
class MP_Emitter;

namespace Ruba {

class CDrawableObject;

class CBaseBoard : public Widget,
                   public ButtonListener,
                   public CSwitchableBoard,
                   public CSceneBoard,
                   public CBoardUnderDialog {
public:
    // With load the board starts the global fade-in, resets the camera and reads "music" and
    // "sounds" from the file's root; objects come with LoadObjects.
    CBaseBoard(const std::string& file, bool load);
    ~CBaseBoard() override;
    CBaseBoard(const CBaseBoard&) = delete;
    CBaseBoard& operator=(const CBaseBoard&) = delete;

    // --- What the application asks of the current board.
    std::string GetBoardFile() override { return file_; }
    void AddToDigest(CDigestHasher& hasher) override;

    // --- What scene objects ask.
    CVector2 GetBoardOffset() override { return offset_; }
    float GetBoardAlpha() override { return boardAlpha_; }
    Ruba::CDrawableObject* FindDrawableByName(const std::string& name) override;

    // --- Widget.
    void Update() override;
    // After the board and what lies on it are updated, the board asks to be drawn again only
    // when what it draws changed (its draw signature), so a still scene costs no frame.
    void UpdateTree(WidgetFlagWords flags) override;
    void Draw(Graphics& graphics) override;
    void DrawOverlay(Graphics& graphics) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDrag(int x, int y) override;

    void RequestBoard(const std::string& file, float delay) override;
    // Asks for the board this one leads back to (a derived board stores it); none stored asks
    // for nothing, since an empty request would fade the screen out with nowhere to go.
    virtual void GoBack();
    int GetBoardKind() override { return 0; }
    // The loading screen has loaded everything.
    virtual void OnLoaded() {}

    // --- Objects.
    void LoadObjects(const std::string& file);
    // Takes the object.
    void AddDrawable(CDrawableObject* object);
    // Takes the object out and deletes it unless keep; an object not on the board is left alone.
    void RemoveDrawable(CDrawableObject* object, bool keep);
    std::vector<CDrawableObject*> FindDrawablesByName(const std::string& name);
    // The topmost object under the point (highest render queue, then the later in the list).
    CDrawableObject* FindObjectAt(int x, int y);
    // The object under the point becomes the hovered one now, not at the next timed pick: a
    // click shows it hovered at once.
    void PickHoveredObjectAt(int x, int y) { hovered_ = FindObjectAt(x, y); }
    void KeepNearestAlternative(float x, float y);
    void SetObjectsStateFlag(bool flag);
    int SetAnimationsSpeedFactor(float factor);
    void SetAnimationsPaused(bool paused);
    bool AreAnimationsFinished();
    bool AnyObjectFlagged();
    void SetObjectsHighlightAlpha(float alpha);
    void SetObjectsHighlightTarget(float alpha);
    const std::vector<CDrawableObject*>& GetObjects() const { return objects_; }

    // --- Geometry.
    void SetBoardOffset(float x, float y);
    IntRect GetBoardRect() const;
    bool ContainsBoardPoint(int x, int y) const;
    // Scene files are laid out for a 1280-wide screen: on the 1024-wide one the objects move
    // left by the difference halved.
    void ShiftObjectsForScreenWidth(const std::vector<CDrawableObject*>& objects);
    const IntRect& GetLayoutBounds() const { return bounds_; }

    // --- Board alpha and dim.
    void SetBoardAlpha(float alpha);
    bool IsHiding() const { return hiding_; }
    void BeginHide();
    void BeginShow(float delay);

    // --- Switching.
    // While a switch is pending, the board file asked for.
    const std::string& GetRequestedPath() const { return requestedPath_; }
    // Does not draw itself: owners that use the board as a layout clear it after LoadObjects.
    void SetDrawsAsWidget(bool drawsAsWidget) { drawsAsWidget_ = drawsAsWidget; }

    // --- Music.
    CBoardMusic& Music() { return music_; }
    const CBoardMusic& Music() const { return music_; }

    // --- Board sounds.
    CBoardSounds& Sounds() { return sounds_; }
    const CBoardSounds& Sounds() const { return sounds_; }
    void ScheduleSound(const std::string& name, float delay, int maxInstances) override;

    // --- Spawned emitters.
    CBoardEmitters& Emitters() { return emitters_; }
    const CBoardEmitters& Emitters() const { return emitters_; }

    // --- Weather.
    CBoardWeather& Weather() { return weather_; }
    const CBoardWeather& Weather() const { return weather_; }

    // --- Loading screen.
    CBoardLoading& Loading() { return loading_; }
    const CBoardLoading& Loading() const { return loading_; }

protected:
    // --- What derived boards override.
    virtual void DrawEmittersOfLayer(Graphics& graphics, CDrawableObject* object);
    virtual void DrawFade(Graphics& graphics);
    // The board is about to be switched away from.
    virtual void OnLeave() {}
    // A panel of the board that dims it as a dialog does is shown.
    virtual bool IsModalPanelShown() { return false; }
    // Adds what a draw of the board shows to the hash. A board whose draw shows only its
    // scene and what it adds here overrides it; the base takes every update as a change.
    virtual void AddToDrawSignature(CDigestHasher& hasher);

    // --- What derived boards do in their set-up and updates.
    // The front-end boards' scene: the objects of the layout file named by the root attribute
    // "background" of the board's own file (nothing without one).
    void LoadBackground();
    // While set, every object added to the board is picked by its rectangle.
    void SetPickAddedByRect(bool byRect) { pickAddedByRect_ = byRect; }
    // The first object whose property text is exactly text.
    CDrawableObject* FindDrawableByProperties(const std::string& text);
    // Runs the objects' property commands (a random restart delay, a random first frame) once.
    void ApplyObjectProperties();
    // The dim rises while a dialog (or a modal panel) is shown and falls otherwise.
    void UpdateDialogDim();

    // --- What the application asks of the current board, through its role.
    WidgetContainer* GetBoardWidget() override;
    void PlaceBoard(int x, int y, int width, int height) override;
    // The application has already taken every emitter back (a new board may be using them):
    // the dying board forgets its spawned ones instead of giving them back again when it goes.
    void MarkDying() override;
    const std::set<std::string>* GetPreloadList() override { return loading_.GetPreloadList(); }
    void StopSoundsForSwitch(const std::vector<std::string>& keepPaths) override;
    // --- What scene objects ask, through their role; derived boards spawn emitters too.
    MP_Emitter* SpawnEmitter(float x, float y, const std::string& name, bool looped,
                             CDrawableObject* layerKey, bool sorted) override;
    void StartCameraAnimation(const std::string& file, float delay) override;
    CSceneBoard* GetCurrentSceneBoard() override;
    void SignalObjectGroup(Graphics& graphics, CSceneBoard* board) override;
    // --- What the game's dialogs ask, through their role; derived boards override them.
    // None of its own: the default that does nothing.
    CFadingObjects& GetFadingObjects() override;
    void RefreshProfileSettings() override {}

    // Whether the board switch shows this board; true without a board switch (a board run on
    // its own), false once the board has asked to leave.
    bool IsShownBySwitch() const;
    bool leavingBoard_ = false;
    // Adds what the board's scene shows (objects, fades, camera) to the hash; false when it
    // shows something that changes by itself (particles, videos, keyframe animations, loading).
    bool AddSceneToDrawSignature(CDigestHasher& hasher);

    bool dying_ = false;
    bool drawsAsWidget_ = true;
    bool pickAddedByRect_ = false;
    std::vector<CDrawableObject*> objects_; // owned
    std::string requestedPath_;
    std::string backPath_;
    CDrawableObject* hovered_ = nullptr;
    float boardAlpha_ = 1.0f;
    bool hiding_ = false;
    bool showing_ = false;
    float showDelay_ = 0.0f; // seconds before a rise of the board alpha starts
    std::string file_;
    IntRect bounds_;
    float hoverTimer_ = 0.5f; // seconds to the next hover pick
    float dim_ = 0.0f;
    std::string delayedRequestPath_;
    float delayedRequestDelay_ = -1.0f;
    CVector2 offset_;
    int highestLayer_ = -255;
    int lowestLayer_ = 255;
    std::string delayedCameraPath_;
    float delayedCameraDelay_ = -1.0f;
    std::unique_ptr<CAnimation> camera_;
    bool drawnSignatureKnown_ = false;
    uint32_t drawnSignature_ = 0;

private:
    IntRect GetObjectsBounds() const;
    void CheckBoardSwitch();
    void UpdateBoardAlpha();
    void UpdateCamera();
    void ResetCamera();
    void WidenLayers(const CDrawableObject* object);
    // AddDrawable without the hover pick.
    void AppendDrawable(CDrawableObject* object);

    CBoardSounds sounds_;
    CBoardMusic music_;
    CBoardEmitters emitters_;
    // Draw's (render queue, list index) pairs, kept to reuse their memory.
    std::vector<std::pair<int, size_t>> drawOrder_;

    CBoardWeather weather_{*this};
    CBoardLoading loading_{*this};
};

} // namespace Ruba

// A game dialog that dims the board only once its own show delay has run out (the level
// result); other dialogs with id 0 never dim.
class CDelayedDimDialog {
public:
    virtual ~CDelayedDimDialog() = default;
    virtual bool IsShowDelayOver() const = 0;
};
