#pragma once
// The roles of the level that a board hands down to the world objects it makes (buildings,
// persons, producers, animals, spawned items), each answered by the part of the level that owns
// the answer. Each object keeps the context and uses only the roles it needs; none of them names
// the level board. The board (or a test) that makes the context outlives every object holding
// it.
class CLevelOrders;
class CLevelPersons;
class CLevelProgress;
class CLevelResources;
class CLevelScene;
class CLevelScripts;
class CLevelStatus;
class CLevelWin;
class CWorldActionButtons;
class CResourceHighlights;
class CRouteMeasureQueries;
class CWayGraphQueries;
class CWorldDialogs;
class CWorldSheriff;

class CLevelContext {
public:
    // The roles, each by its answerer.
    struct Roles {
        CLevelStatus& status;               // the level's state
        CLevelResources& resources;         // the stock
        CLevelPersons& persons;             // the population
        CWayGraphQueries& wayGraphs;        // the way-point graphs
        CRouteMeasureQueries& measures;     // the route measures
        CLevelOrders& orders;               // the order desk
        CWorldActionButtons& actionButtons; // the action buttons
        CLevelScripts& scripts;             // the script runner
        CWorldDialogs& dialogs;             // the dialogs
        CLevelProgress& progress;           // the goals
        CLevelWin& win;                     // the completion
        CWorldSheriff& sheriff;             // the sheriff
        CResourceHighlights& highlights;    // the buildings and producers
        CLevelScene& scene;                 // the board's own scene
    };

    explicit CLevelContext(const Roles& roles)
        : status_(&roles.status), resources_(&roles.resources), persons_(&roles.persons),
          wayGraphs_(&roles.wayGraphs), routeMeasures_(&roles.measures), orders_(&roles.orders),
          actionButtons_(&roles.actionButtons), scripts_(&roles.scripts), dialogs_(&roles.dialogs),
          progress_(&roles.progress), win_(&roles.win), sheriff_(&roles.sheriff),
          highlights_(&roles.highlights), scene_(&roles.scene) {}

    CLevelStatus& Status() const { return *status_; }
    CLevelResources& Resources() const { return *resources_; }
    CLevelPersons& Persons() const { return *persons_; }
    CWayGraphQueries& WayGraphs() const { return *wayGraphs_; }
    CRouteMeasureQueries& RouteMeasures() const { return *routeMeasures_; }
    CLevelOrders& Orders() const { return *orders_; }
    CWorldActionButtons& ActionButtons() const { return *actionButtons_; }
    CLevelScripts& Scripts() const { return *scripts_; }
    CWorldDialogs& Dialogs() const { return *dialogs_; }
    CLevelProgress& Progress() const { return *progress_; }
    CLevelWin& Win() const { return *win_; }
    CWorldSheriff& Sheriff() const { return *sheriff_; }
    CResourceHighlights& Highlights() const { return *highlights_; }
    CLevelScene& Scene() const { return *scene_; }

private:
    CLevelStatus* status_;
    CLevelResources* resources_;
    CLevelPersons* persons_;
    CWayGraphQueries* wayGraphs_;
    CRouteMeasureQueries* routeMeasures_;
    CLevelOrders* orders_;
    CWorldActionButtons* actionButtons_;
    CLevelScripts* scripts_;
    CWorldDialogs* dialogs_;
    CLevelProgress* progress_;
    CLevelWin* win_;
    CWorldSheriff* sheriff_;
    CResourceHighlights* highlights_;
    CLevelScene* scene_;
};
