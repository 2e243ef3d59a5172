/*
 * Copies all nine values, lists included, so a record the store holds is unaffected by later
 * changes to its source.
 */
#include "progress/SavesValuesData.h"

SavesValuesData::SavesValuesData(const SaveValue& saveVal)
    : lanindex(saveVal.lanindex),
      coins(saveVal.coins),
      sound(saveVal.sound),
      rate(saveVal.rate),
      progress_ended_levels(saveVal.progress_ended_levels),
      indexSolvedWords(saveVal.indexSolvedWords),
      smallhint(saveVal.smallhint),
      dopsmall(saveVal.dopsmall),
      bighint(saveVal.bighint) {}
