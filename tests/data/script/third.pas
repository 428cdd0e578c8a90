uses 'second.pas';
begin
  Two
end.
