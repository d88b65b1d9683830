#pragma once
// The catalogue steps of the game's start-up. Each catalogue is read from its file; when the
// file does not read it is rebuilt from a folder scan and written. A catalogue that cannot be
// written (an installed, read-only program folder) is traced and used from memory; the start
// goes on either way and the next start rebuilds it again.

// images/atlases_info.xml, else a scan of "images".
void LoadAtlasCatalogue();
// sound_groups.xml, else a scan of "sounds".
void LoadSoundCatalogue();
// images_groups.xml, town_resources.xml and all_animations.xml; when any one of them does
// not read, all three are rebuilt (the image groups only while load_all_images is set) and
// written.
void LoadImageGroupsAndPreloadLists();
