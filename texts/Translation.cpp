#include "texts/Translation.h"

// UTF-8 throughout; "\n" inside a text is a line break on the label.

// Interface texts.

const LangTable Translation::m_level = {
    "level",    // English
    "niveau",   // French
    "уровень",  // Russian
    "nivel",    // Spanish
    "nível",    // Portuguese
    "Ebene",    // German
    "livello",  // Italian
};

const LangTable Translation::m_chooseLevel = {
    "choose level",          // English
    "choisir niveau",        // French
    "выбери уровень",        // Russian
    "eligir el nivel",       // Spanish
    "escolher o nível",      // Portuguese
    "Ebene wählen",          // German
    "scegliere il livello",  // Italian
};

// The first word of the board's progress line; m_of goes between the two counts.
const LangTable Translation::m_solved = {
    "solved",     // English
    "mot",        // French
    "найдено",    // Russian
    "resuelto",   // Spanish
    "resolvido",  // Portuguese
    "gelöst",     // German
    "risolto",    // Italian
};

const LangTable Translation::m_of = {
    "of",   // English
    "de",   // French
    "из",   // Russian
    "de",   // Spanish
    "de",   // Portuguese
    "von",  // German
    "di",   // Italian
};

const LangTable Translation::m_play = {
    "PLAY",     // English
    "JOUER",    // French
    "ИГРАТЬ",   // Russian
    "JUGAR",    // Spanish
    "JOGAR",    // Portuguese
    "SPIEL",    // German
    "GIOCARE",  // Italian
};

const LangTable Translation::m_help = {
    "HELP",        // English
    "AIDE",        // French
    "ПОДСКАЗКА",   // Russian
    "AYUDA",       // Spanish
    "AJUDA",       // Portuguese
    "HILFE",       // German
    "ASSISTENZA",  // Italian
};

const LangTable Translation::m_free = {
    "free",       // English
    "gratuit",    // French
    "даром",      // Russian
    "gratuito",   // Spanish
    "grátis",     // Portuguese
    "kostenlos",  // German
    "gratis",     // Italian
};

// The Russian entry is Cyrillic, so its upper case is Cyrillic too.
const LangTable Translation::m_ok = {
    "ok",  // English
    "ok",  // French
    "ок",  // Russian
    "ok",  // Spanish
    "ok",  // Portuguese
    "ok",  // German
    "ok",  // Italian
};

const LangTable Translation::m_rules = {
    "RULES",        // English
    "RÈGLEMENTS",   // French
    "ПРАВИЛА",      // Russian
    "REGLAS",       // Spanish
    "REGRAS",       // Portuguese
    "REGELN",       // German
    "REGOLAMENTO",  // Italian
};

const LangTable Translation::m_rate = {
    "RATE",       // English
    "CRITIQUER",  // French
    "ОТЗЫВ",      // Russian
    "CRITICAR",   // Spanish
    "AVALIAR",    // Portuguese
    "BEWERTEN",   // German
    "CRITICARE",  // Italian
};

const LangTable Translation::m_close = {
    "CLOSE",       // English
    "FERMER",      // French
    "ЗАКРЫТЬ",     // Russian
    "CERRAR",      // Spanish
    "ENCERRAR",    // Portuguese
    "SCHLIESSEN",  // German
    "TERMINARE",   // Italian
};

const LangTable Translation::m_nxt = {
    "NEXT",        // English
    "SUIVANT",     // French
    "ДАЛЬШЕ",      // Russian
    "SIGUIENTE",   // Spanish
    "PRÓXIMO",     // Portuguese
    "NÄCHSTE",     // German
    "CONTINUARE",  // Italian
};

const LangTable Translation::please_wait = {
    "please wait...",           // English
    "chargement en cours...",   // French
    "пожалуйста подождите...",  // Russian
    "espere por favor...",      // Spanish
    "aguarde por favor...",     // Portuguese
    "bitte warten...",          // German
    "attendere prego...",       // Italian
};

const LangTable Translation::m_reset = {
    "RESET",          // English
    "RESET",          // French
    "ОЧИСТИТЬ",       // Russian
    "RESET",          // Spanish
    "RESETAR",        // Portuguese
    "ZURÜCKSTELLEN",  // German
    "RESET",          // Italian
};

const LangTable Translation::ourgame = {
    "OUR OTHER GAMES",        // English
    "NOS AUTRES JEUX",        // French
    "ДРУГИЕ НАШИ ИГРЫ",       // Russian
    "NUESTROS OTROS JUEGOS",  // Spanish
    "NOSSOS OUTROS JOGOS",    // Portuguese
    "UNSERE ANDEREN SPIELE",  // German
    "I NOSTRI ALTRI GIOCHI",  // Italian
};

const LangTable Translation::m_helpText = {
    "Find all words using photos as hints.\n\nTap any photo to zoom in for a closer look.",                   // English
    "Trouver tous les mots en utilisant les photos comme indices.\n\nAppuyez sur la photo pour l'agrandir.",  // French
    "Найди все слова используя фотографии для подсказки.\n\nНажми на любое фото, чтобы его увеличить.",       // Russian
    "Trate de encontrar todas las palabras. Utilice estas fotos como indirectas.\n\nToque en cualquier fotografía para "
    "verla más grande.",  // Spanish
    "Tente encontrar todas as palavras. Use essas fotos como dicas.\n\nToque em qualquer foto para ampliá-la.",  // Portuguese
    "Versuchen Sie, alle Wörter zu finden. Verwenden Sie diese Bilder als Hinweise.\n\nTippen Sie auf ein Foto, um es "
    "zu vergrößern.",                                                                                // German
    "Trova tutte le parole. Usare le foto come suggerimenti.\n\nToccare una foto per ingrandirla.",  // Italian
};

const LangTable Translation::m_rateInvitationStart = {
    "If you like this game,\nplease rate it!",                       // English
    "Si vous aimez ce jeu,\ns.v.p. donnez-nous votre opinion!",      // French
    "Если игра понравилась, напиши отзыв!",                          // Russian
    "Si les gusta este juego, por favor, denos su opinión!",         // Spanish
    "Se você curte esse jogo, por favor avalie!",                    // Portuguese
    "Wenn Ihnen dieses Spiel spass macht, bewerten Sie es!",         // German
    "Se ti piace questo gioco,\nper favore dacci il tuo commento!",  // Italian
};

const LangTable Translation::m_eraseWarning = {
    "All progress\nwill be erased!",       // English
    "Tout progres\nsera effacé!",          // French
    "Все уровни\nбудут очищены!",          // Russian
    "¡Todo progreso sera borrado!",        // Spanish
    "Todo progresso será apagado!",        // Portuguese
    "Alle Fortschritte werden gelöscht!",  // German
    "Tutti i livelli saranno azzerati!",   // Italian
};

// Language names, each in its own language, and the tags that mark a language's line in a word file.

const LangTable Translation::language = {
    "English",    // English
    "Français",   // French
    "Русский",    // Russian
    "Español",    // Spanish
    "Português",  // Portuguese
    "Deutsch",    // German
    "Italiano",   // Italian
};

const LangTable Translation::langKey = {
    "e:",  // English
    "f:",  // French
    "r:",  // Russian
    "s:",  // Spanish
    "p:",  // Portuguese
    "g:",  // German
    "i:",  // Italian
};

const LangTable Translation::langKey2 = {
    "en:",  // English
    "fr:",  // French
    "ru:",  // Russian
    "sp:",  // Spanish
    "pr:",  // Portuguese
    "ge:",  // German
    "it:",  // Italian
};

// Colour pairs, always read at the same index colind.
const std::array<platform::Color, 8> Translation::fullImCol = {
    platform::Color::FromBytes(255, 121, 231), platform::Color::FromBytes(107, 117, 255),
    platform::Color::FromBytes(255, 117, 107), platform::Color::FromBytes(255, 103, 21),
    platform::Color::FromBytes(11, 210, 22),   platform::Color::FromBytes(182, 109, 243),
    platform::Color::FromBytes(9, 199, 251),   platform::Color::FromBytes(255, 244, 52),
};

const std::array<platform::Color, 8> Translation::borderImCol = {
    platform::Color::FromBytes(209, 0, 177), platform::Color::FromBytes(16, 51, 255),
    platform::Color::FromBytes(255, 28, 16), platform::Color::FromBytes(176, 32, 0),
    platform::Color::FromBytes(0, 135, 13),  platform::Color::FromBytes(138, 5, 191),
    platform::Color::FromBytes(0, 150, 255), platform::Color::FromBytes(195, 180, 0),
};

// Coins for one solved word by level index; levels past the end earn the last entry.
const std::vector<int> Translation::m_points = {3, 4, 4, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7};
// Price of the next-tile hint and of the whole-word hint, by level like m_points.
const std::vector<int> Translation::smallcoi = {60};
const std::vector<int> Translation::bigcoi = {150};

std::optional<std::size_t> Translation::Language() {
  if (languageindex < 0 || languageindex >= kLanguages) return std::nullopt;
  return static_cast<std::size_t>(languageindex);
}

const std::string& Translation::Text(const LangTable& table) { return table[Language().value_or(0)]; }

int Translation::ByLevel(const std::vector<int>& table) {
  if (table.empty()) return 0;
  if (LevelIndex < 0) return table.front();
  if (LevelIndex >= static_cast<int>(table.size())) return table.back();
  return table[static_cast<std::size_t>(LevelIndex)];
}
