// Record <-> ConfigState: the value conversions and enabled rules of every key, kept in
// one table that both the full state and the merge of an edit read.
#ifndef MP2M_SETTINGS_STATE_H
#define MP2M_SETTINGS_STATE_H

#include "pages/config_state.h"
#include "preset_catalogue.h"

#include "facts/multiplex_types.h"

#include <mp2m/mp2m_module.h>

// The fourteen entries that the pages receive, each with its enabled flag.
ConfigState buildFullState(const MuxerSettings& settings, const PresetMap& presets, int flags);

// Writes an edit (anything but a restore request) into the record. Booleans settle on
// 0 or 1 and the mux rate on whole kbit/s even for keys the state does not hold.
void mergeEdit(const ConfigState& state, const PresetMap& presets, MuxerSettings& settings);

// Fields that the dialog greys out for the record's type, or has no control for, are
// settled on what the type's format needs, so that no check fails on a field the user
// cannot reach. A transport stream's packet size, on every refresh:
void fitPacketSize(MuxerSettings& settings);
// When a type is chosen from the list, also the flags the format fixes: VideoCD audio
// padding and SuperVCD scan offsets off elsewhere, DVD navigation packs on, and every
// flag 0 or 1 as the dialog shows it.
void fitChosenType(MuxerSettings& settings);

#endif
