/*
 * Supplies the edition's starting economy, looked up by its type.
 */
#include "framework/behaviour/BKVMetaGameBehavior.h"

#include "core/app/App.h"
#include "titles/editions/BKVEcon.h"

const ZBLEcon* BKVMetaGameBehavior::StartingEcon() const { return App::GetGameSpecificEcon<BKVEcon>(); }
