procedure Broken;
begin
  x := 
end;

begin
end.
