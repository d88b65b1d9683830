#pragma once
// The roles of the level board that a board hands down to the world objects it makes
// (buildings, persons, producers, animals, spawned items). Each object keeps the context and
// uses only the roles it needs; none of them names the level board. The board (or a test)
// that makes the context outlives every object holding it.
class CLevelOrders;
class CLevelPersons;
class CLevelResources;
class CLevelRoutes;
class CLevelScripts;
class CLevelStatus;

class CLevelContext {
public:
    CLevelContext(CLevelStatus& status, CLevelResources& resources, CLevelPersons& persons,
                  CLevelRoutes& routes, CLevelOrders& orders, CLevelScripts& scripts)
        : status_(&status), resources_(&resources), persons_(&persons), routes_(&routes), orders_(&orders),
          scripts_(&scripts) {}

    CLevelStatus& Status() const { return *status_; }
    CLevelResources& Resources() const { return *resources_; }
    CLevelPersons& Persons() const { return *persons_; }
    CLevelRoutes& Routes() const { return *routes_; }
    CLevelOrders& Orders() const { return *orders_; }
    CLevelScripts& Scripts() const { return *scripts_; }

private:
    CLevelStatus* status_;
    CLevelResources* resources_;
    CLevelPersons* persons_;
    CLevelRoutes* routes_;
    CLevelOrders* orders_;
    CLevelScripts* scripts_;
};
