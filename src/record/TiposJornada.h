#pragma once

// What a treated mark and an absence are, in the letters and numbers the AEJ writes: the
// rules of the treated day and the AEJ writer speak of them in the same words.

// Where a mark comes from: punched (original), included by the treatment, or the
// pre-marked break.
enum class FonteMarcacao : char { Original = 'O', Incluida = 'I', PreAssinalada = 'P' };

// What a mark is in its journey; a mark not to be considered stays, flagged.
enum class TipoMarcacao : char { Entrada = 'E', Saida = 'S', Desconsiderada = 'D' };

// A day without marks that the treatment explains, or a movement of the hour bank.
enum class TipoAusencia {
    DescansoSemanal,
    FaltaInjustificada,
    CreditoBancoHoras,
    CompensacaoBancoHoras,
    FolgaFeriado
};

// Whether this kind carries a number of minutes (the hour-bank movements).
constexpr bool AusenciaComMinutos(TipoAusencia tipo) {
    return tipo == TipoAusencia::CreditoBancoHoras || tipo == TipoAusencia::CompensacaoBancoHoras;
}
