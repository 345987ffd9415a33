-- The journal's guards of the release before the station's schema version, as it made them on SQLite. Statements end with a blank line.

CREATE TRIGGER DIARIO_PONTO_SEM_ALTERACAO BEFORE UPDATE ON DIARIO_PONTO BEGIN SELECT RAISE(ABORT, 'O registro de ponto nÃ£o pode ser alterado nem apagado.'); END

CREATE TRIGGER DIARIO_PONTO_SEM_EXCLUSAO BEFORE DELETE ON DIARIO_PONTO BEGIN SELECT RAISE(ABORT, 'O registro de ponto nÃ£o pode ser alterado nem apagado.'); END

