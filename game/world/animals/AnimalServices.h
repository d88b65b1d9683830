#pragma once
// What animals and butterflies ask of the application's service roles, in one place: the
// recorded random numbers and the logical screen size. With none installed the numbers are 0
// and the screen is 1024 by 768.

namespace animalservices {

// Every call draws one number, whatever the bound, so that a replay stays in step.
int RandomInt(int bound);
// A bound that is not a finite number is taken as 0.
float RandomFloat(float bound);
int ScreenWidth();
int ScreenHeight();

} // namespace animalservices
